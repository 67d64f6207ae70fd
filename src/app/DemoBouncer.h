#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace plunge {

// Counts a bounce every second of scaled game time, from a routine started in Start.
class DemoBouncer : public Component {
public:
    static constexpr float kBounceSeconds = 1.0f;

    ReactiveProperty<int> bounces{0};

protected:
    void Start() override;

private:
    Routine Bounce();
};

}  // namespace plunge
