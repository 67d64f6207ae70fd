#pragma once

#include <cstdint>
#include <functional>

namespace plunge {

// Game time is counted in whole ticks of 1/1200 s, so that a 60 Hz frame (20 ticks), the fixed
// step (24 ticks) and a frame at a 0.75 game speed (15 ticks) are all exact, and nothing that
// happens in an attempt depends on how long the game has run. Seconds are derived for reading.
using Ticks = std::int64_t;

// Game time of one World. Scaled time follows the time scale; unscaled time does not. Inside a
// fixed step, DeltaTime() is the fixed step.
class Time {
public:
    static constexpr Ticks kTicksPerSecond = 1200;
    static constexpr Ticks kFixedDeltaTicks = 24;
    // Longest scaled frame the fixed steps catch up on, so a stall cannot spiral: 1/3 s.
    static constexpr Ticks kMaximumDeltaTicks = 400;
    // The time scale is kept in millionths: scaled ticks are counted exactly, the part of a tick
    // a frame leaves over is carried to the next one.
    static constexpr std::int64_t kScaleDenominator = 1'000'000;
    static constexpr float kMaximumTimeScale = 100.0f;

    static constexpr double SecondsOf(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
    // The fewest whole ticks that last `seconds` (to within a microsecond); 0 for none or NaN.
    static Ticks TicksCovering(double seconds);

    float DeltaTime() const { return SecondsAsFloat(_inFixedStep ? kFixedDeltaTicks : _deltaTicks); }
    float UnscaledDeltaTime() const { return SecondsAsFloat(_unscaledDeltaTicks); }
    float FixedDeltaTime() const { return SecondsAsFloat(kFixedDeltaTicks); }
    // Scaled time since start (the fixed-step clock inside a fixed step).
    Ticks GameTicks() const { return _inFixedStep ? _fixedTicks : _ticks; }
    Ticks UnscaledTicks() const { return _unscaledTicks; }
    double Seconds() const { return SecondsOf(GameTicks()); }
    double UnscaledSeconds() const { return SecondsOf(_unscaledTicks); }
    long long FrameCount() const { return _frameCount; }
    // Scaled ticks carried toward the next fixed step (0 to kFixedDeltaTicks - 1): where a frame
    // falls between fixed steps, which an attempt's physics depends on.
    Ticks FixedStepPhase() const { return _fixedAccumulator; }
    bool InFixedStep() const { return _inFixedStep; }

    float TimeScale() const { return _timeScale; }
    // 0 to kMaximumTimeScale; kept to the nearest millionth (below half a millionth stops time).
    void SetTimeScale(float scale);
    // Called after every change of the time scale.
    std::function<void(float)> onTimeScaleChanged;

private:
    friend class World;

    static float SecondsAsFloat(Ticks ticks) { return static_cast<float>(SecondsOf(ticks)); }
    // Unscaled ticks of a frame of `seconds`, rounded with the remainder carried.
    Ticks UnscaledTicksOf(double seconds);
    // Scaled ticks of a frame of `unscaled` ticks, the remainder carried exactly.
    Ticks ScaledTicksOf(Ticks unscaled);

    Ticks _deltaTicks = 0;
    Ticks _unscaledDeltaTicks = 0;
    Ticks _ticks = 0;
    Ticks _unscaledTicks = 0;
    Ticks _fixedTicks = 0;
    Ticks _fixedAccumulator = 0;
    long long _frameCount = 0;
    // Parts of a tick not yet counted: of unscaled frame seconds, and in millionths of scaled ticks.
    double _unscaledCarry = 0.0;
    std::int64_t _scaledCarry = 0;
    float _timeScale = 1.0f;
    std::int64_t _scaleMillionths = kScaleDenominator;
    bool _inFixedStep = false;
};

}  // namespace plunge
