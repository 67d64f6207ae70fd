#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plunge {

namespace {
// A wait this close above a whole number of ticks ends on that tick: float seconds such as
// 0.12f lie a hair above 144 ticks.
constexpr double kWaitSlackTicks = 1e-6 * Time::kTicksPerSecond;
// Longer frames (a machine woken after days) and waits are cut here, far from any overflow.
constexpr double kLongestSeconds = 1e9;
}  // namespace

Ticks Time::TicksCovering(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double ticks = std::min(seconds, kLongestSeconds) * kTicksPerSecond - kWaitSlackTicks;
    return std::max<Ticks>(0, static_cast<Ticks>(std::ceil(ticks)));
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= kMaximumTimeScale)) throw std::invalid_argument("time scale must be from 0 to 100");
    if (scale == _timeScale) return;
    _timeScale = scale;
    UpdateScale();
    if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

void Time::SetSpeedFactor(float factor) {
    if (!(factor > 0.0f && factor <= 1.0f)) throw std::invalid_argument("speed factor must be above 0 and at most 1");
    if (factor == _speedFactor) return;
    _speedFactor = factor;
    UpdateScale();
    if (onSpeedFactorChanged) onSpeedFactorChanged(factor);
}

void Time::UpdateScale() {
    _scaleMillionths = std::llround(static_cast<double>(_timeScale) * static_cast<double>(_speedFactor) * kScaleDenominator);
}

Ticks Time::UnscaledTicksOf(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double exact = std::min(seconds, kLongestSeconds) * kTicksPerSecond + _unscaledCarry;
    const Ticks ticks = std::max<Ticks>(0, std::llround(exact));
    _unscaledCarry = exact - static_cast<double>(ticks);
    return ticks;
}

Ticks Time::ScaledTicksOf(Ticks unscaled) {
    const std::int64_t millionths = std::min(unscaled, kMaximumDeltaTicks) * _scaleMillionths + _scaledCarry;
    _scaledCarry = millionths % kScaleDenominator;
    return millionths / kScaleDenominator;
}

}  // namespace plunge
