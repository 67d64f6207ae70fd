#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace plunge {

// The one seeded source of uniform random numbers of a World. The same seed gives the same
// numbers on every platform (no standard distributions, whose results differ between libraries).
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    glm::vec3 OnUnitSphere();
    glm::vec3 InsideUnitSphere();

private:
    std::mt19937 _engine;
};

}  // namespace plunge
