#pragma once

#include "engine/math/Random.h"
#include "engine/particles/ParticleShapeType.h"

#include <glm/glm.hpp>

namespace plunge {

// Where particles are born and which way they set off, in the system's local space.
struct ParticleShapeModule {
    struct Birth {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    };

    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;  // units
    float angle = 25.0f;  // degrees off the axis at the cone's rim, 0..90

    Birth Sample(Random& random) const;
};

}  // namespace plunge
