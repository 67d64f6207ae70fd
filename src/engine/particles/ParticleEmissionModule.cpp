/*
 * Sums the burst counts in a half-open time window, so adjoining windows never count a burst
 * twice.
 */
#include "engine/particles/ParticleEmissionModule.h"

namespace plunge {

int ParticleEmissionModule::BurstCountBetween(float from, float to) const {
    int count = 0;
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) count += burst.count;
    }
    return count;
}

}  // namespace plunge
