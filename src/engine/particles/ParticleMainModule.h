#pragma once

#include "engine/particles/FloatRange.h"
#include "engine/particles/ParticleSimulationSpace.h"

#include <glm/glm.hpp>

namespace plunge {

// What every particle starts with and how the system runs.
struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;    // start the cycle again instead of ending emission
    FloatRange startLifetime{5.0f};  // seconds
    FloatRange startSpeed{5.0f};     // units per second along the shape's direction
    FloatRange startSize{1.0f};      // units
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;    // times the world's gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;  // the pool is this large; emission past it is dropped
};

}  // namespace plunge
