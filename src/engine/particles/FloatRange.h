#pragma once

#include "engine/math/Random.h"

namespace plunge {

// A start value: a constant, or uniformly random between two bounds for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a range
    FloatRange(float low, float high) : min(low), max(high) {}

    // A constant draws no random number.
    float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

}  // namespace plunge
