#include "app/ReplayPace.h"

#include <algorithm>

namespace plunge {

namespace {

// 0 at `from`, 1 at `to`, smooth at both ends.
float Smooth(double from, double to, double at) {
    const double t = std::clamp((at - from) / (to - from), 0.0, 1.0);
    return static_cast<float>(t * t * (3.0 - 2.0 * t));
}

}  // namespace

float ReplayPace::TimeScale(double sinceEntry) {
    // How far into slow motion: 0 at full speed, 1 at the slowest.
    const float slow = sinceEntry < kSlowUntil ? Smooth(kSlowFrom - kEaseSeconds, kSlowFrom, sinceEntry)
                                               : 1.0f - Smooth(kSlowUntil, kSlowUntil + kEaseSeconds, sinceEntry);
    return 1.0f + (kSlowScale - 1.0f) * slow;
}

}  // namespace plunge
