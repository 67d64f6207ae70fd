#pragma once

#include "engine/scene/Component.h"

namespace plunge {

// Turns its object about the vertical axis every Update; a finger speeds it up for a while.
class DemoSpinner : public Component {
public:
    static constexpr float kCruiseDegreesPerSecond = 45.0f;
    static constexpr float kBoostDegreesPerSecond = 360.0f;

    void SetBoosted(bool boosted) { _degreesPerSecond = boosted ? kBoostDegreesPerSecond : kCruiseDegreesPerSecond; }

protected:
    void Update() override;

private:
    float _degreesPerSecond = kCruiseDegreesPerSecond;
};

}  // namespace plunge
