#pragma once

#include "engine/scene/Resolver.h"

namespace plunge {

// The designer's tuning of launch, roll, entry accuracy and ad pacing, read-only at run time.
class GameSettings {
public:
    struct Settings {
        float rollingTorque = 0.0f;  // rad/s² about the diver's right axis while airborne
        float upForce = 0.0f;        // upward part of the launch direction (forward + upForce * up)
        float jumpForce = 0.0f;      // launch speed in m/s at full power
        float angleChecker = 100.0f;  // degrees of pitch error at which accuracy reaches 0
        float maxSpin = 9.4f;  // rad/s, the body's top spin in the air
        int interstitialInterval = 3;  // seconds, until the store holds a value
    };

    explicit GameSettings(Resolver& resolver);
    explicit GameSettings(const Settings& settings) : _settings(&settings) {}

    float RollingTorque() const { return _settings->rollingTorque; }
    float UpForce() const { return _settings->upForce; }
    float JumpForce() const { return _settings->jumpForce; }
    float AngleChecker() const { return _settings->angleChecker; }
    float MaxSpin() const { return _settings->maxSpin; }
    int InterstitialInterval() const { return _settings->interstitialInterval; }

private:
    const Settings* _settings = nullptr;
};

}  // namespace plunge
