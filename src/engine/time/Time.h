#pragma once

#include <functional>

namespace plunge {

// Game time of one World. Scaled time follows the time scale; unscaled time does not. Inside a
// fixed step, DeltaTime() is the fixed step.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // Longest scaled frame the fixed steps catch up on, so a stall cannot spiral.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds; }
    // Scaled seconds since start (the fixed-step clock inside a fixed step).
    double Seconds() const { return _inFixedStep ? _fixedSeconds : _seconds; }
    double UnscaledSeconds() const { return _unscaledSeconds; }
    long long FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    // Called after every change of the time scale.
    std::function<void(float)> onTimeScaleChanged;

private:
    friend class World;

    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    double _seconds = 0.0;
    double _unscaledSeconds = 0.0;
    double _fixedSeconds = 0.0;
    double _fixedAccumulator = 0.0;
    long long _frameCount = 0;
    float _timeScale = 1.0f;
    bool _inFixedStep = false;
};

}  // namespace plunge
