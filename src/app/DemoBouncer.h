#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace plunge {

// Bobs up and down on an endless tween and counts a bounce every second of scaled game time
// from a routine, both started in Start.
class DemoBouncer : public Component {
public:
    static constexpr float kBounceSeconds = 1.0f;
    static constexpr float kBobHeight = 0.5f;

    ReactiveProperty<int> bounces{0};

protected:
    void Start() override;

private:
    Routine Bounce();
};

}  // namespace plunge
