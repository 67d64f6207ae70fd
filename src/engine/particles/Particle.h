#pragma once

#include <glm/glm.hpp>

namespace plunge {

// One live particle, in its system's simulation space (see ParticleSystem::SimulationToWorld).
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // units per second
    float size = 1.0f;         // now, after size over lifetime
    float startSize = 1.0f;
    glm::vec4 color{1.0f};     // now, after colour over lifetime
    glm::vec4 startColor{1.0f};
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
};

}  // namespace plunge
