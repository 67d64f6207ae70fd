/*
 * Holds the table from haptic kind to rumble pulse and scales a pulse's motors by a strength,
 * leaving its length alone.
 */
#include "engine/haptics/RumblePattern.h"

#include <algorithm>
#include <cmath>

namespace plunge {

RumblePattern RumblePattern::For(HapticKind kind) {
    // The low motor gives weight, the high motor crispness.
    switch (kind) {
        case HapticKind::Selection: return {0x0000, 0x6000, 15};
        case HapticKind::Light: return {0x2000, 0x5000, 30};
        case HapticKind::Medium: return {0x6000, 0x8000, 50};
        case HapticKind::Heavy: return {0xC000, 0xC000, 80};
        case HapticKind::Success: return {0x3000, 0x9000, 60};
        case HapticKind::Warning: return {0x8000, 0x6000, 90};
        case HapticKind::Failure: return {0xB000, 0x4000, 140};
        case HapticKind::Default:
        case HapticKind::Vibrate: return {0x8000, 0x8000, 400};
    }
    // A value outside the enumerators gives a pulse of zero strength and length.
    return {};
}

RumblePattern RumblePattern::Scaled(float strength) const {
    const double kept = std::clamp(static_cast<double>(strength), 0.0, 1.0);
    // Rounds to the nearest step: 0xC000 (49152) at 0.3 gives 14745.6, kept as 14746. With `kept`
    // at most 1, the result fits 16 bits.
    const auto motor = [kept](std::uint16_t value) { return static_cast<std::uint16_t>(std::lround(value * kept)); };
    return {motor(lowFrequency), motor(highFrequency), milliseconds};
}

}  // namespace plunge
