/*
 * Turns raw 32-bit engine draws into floats, integers and points on or in a unit ball; an extra
 * draw shifts the numbers that follow.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace plunge {

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    const std::uint32_t bits = _engine() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales the draw by span / 2^32: with span 10, a draw of 2^31 gives 5.
    return min + static_cast<int>((static_cast<std::uint64_t>(_engine()) * span) >> 32);
}

glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.28318530718f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The cube root evens out the volume: 0.125 gives radius 0.5, which encloses an eighth of the
// ball.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace plunge
