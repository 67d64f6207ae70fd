#pragma once

#include "engine/render/DrawFrame.h"

namespace plunge {

// What gathers a DrawFrame from a scene: the game's composition knows what each collider is and
// which look the map on show has; the loops that draw only ask for the frame.
class DrawFrameSource {
public:
    virtual ~DrawFrameSource() = default;
    // Fills `frame` (cleared first) with what shows now, laid out for the world's screen size.
    virtual void Collect(DrawFrame& frame) = 0;
};

}  // namespace plunge
