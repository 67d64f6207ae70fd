#pragma once

#include <vector>

namespace plunge {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
};

// How many particles are born: a steady rate plus bursts at set times in each cycle.
struct ParticleEmissionModule {
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Particles of the bursts whose time lies in [from, to).
    int BurstCountBetween(float from, float to) const;
};

}  // namespace plunge
