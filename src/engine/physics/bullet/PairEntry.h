#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace plunge {

// One touching pair of colliders (by slot, lower first) and, for contacts, a sample point.
struct PairEntry {
    static std::uint64_t Key(int a, int b) {
        const auto lo = static_cast<std::uint32_t>(a < b ? a : b);
        const auto hi = static_cast<std::uint32_t>(a < b ? b : a);
        return (static_cast<std::uint64_t>(lo) << 32) | hi;
    }
    int Low() const { return static_cast<int>(key >> 32); }
    int High() const { return static_cast<int>(key & 0xFFFFFFFFu); }

    std::uint64_t key = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // toward the lower slot's collider
    std::uint32_t order = 0;  // set by PairTracker::Add: the step's entries in the order found
};

}  // namespace plunge
