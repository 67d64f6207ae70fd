#pragma once

#include <cstdint>

namespace plunge {

// White noise from a seeded xorshift generator: the same seed gives the same sound on every
// machine, which the game's own random numbers must not be spent on.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

    // Uniform in -1..1.
    float Next();

private:
    std::uint32_t _state;
};

}  // namespace plunge
