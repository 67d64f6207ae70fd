#pragma once

#include "engine/scene/Component.h"
#include "stages/SceneryKinds.h"

namespace plunge {

// Marks a solid of a stage with the kind the designer gave it, for the renderer's paint.
class Scenery : public Component {
public:
    Scenery() = default;
    explicit Scenery(SceneryKinds sceneryKind) : kind(sceneryKind) {}

    SceneryKinds kind = SceneryKinds::Plain;
};

}  // namespace plunge
