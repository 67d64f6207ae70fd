#pragma once

#include "engine/haptics/HapticKind.h"

#include <cstdint>

namespace plunge {

// One rumble pulse for a haptic kind: motor strengths 0..0xFFFF and a length in milliseconds.
// Impacts grow light < medium < heavy in strength and length; selection is the shortest tick.
struct RumblePattern {
    std::uint16_t lowFrequency = 0;
    std::uint16_t highFrequency = 0;
    std::uint32_t milliseconds = 0;

    // Strength times length: how much of a jolt it is.
    double Energy() const { return (static_cast<double>(lowFrequency) + highFrequency) * milliseconds; }

    static RumblePattern For(HapticKind kind);
    // The same pulse with both motors at `strength` (0..1) of their strength, as long.
    RumblePattern Scaled(float strength) const;
};

}  // namespace plunge
