/*
 * Packs six axis locks into one byte, a bit each, with helpers to join and test them.
 */
#pragma once

#include <cstdint>

namespace plunge {

// Per-axis locks of a Rigidbody, about world axes. Combine with | ; test with Has.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// Needs every bit of `flag`: with only FreezePositionX set, asking for FreezePosition gives 1 & 7
// = 1, not 7, so false. Asking for None is true for any set.
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag);
}

}  // namespace plunge
