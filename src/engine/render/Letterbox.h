#pragma once

#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

namespace plunge {

// The one place that lays the game's 9:16 view into a drawable of any shape, and maps points of
// the window back into the game's screen pixels through it.
class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    // The largest 9:16 view centred in a drawable of this many pixels.
    static DrawViewport Fit(int drawableWidth, int drawableHeight);

    // A window point (window coordinates, origin top left, as the window system gives them) in
    // screen pixels of a `screenSize` game screen, origin bottom left. `windowSize` is in the same
    // units as the point, which is kept inside the view; on a high-DPI screen the drawable has more pixels than the
    // window points.
    static glm::vec2 ScreenPoint(const DrawViewport& viewport, glm::vec2 windowPoint, glm::vec2 windowSize,
                                 glm::vec2 screenSize);
};

}  // namespace plunge
