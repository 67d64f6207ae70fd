#pragma once

#include <glm/glm.hpp>

namespace plunge {

enum class ShapeKind { Box, Sphere, Capsule };

// The dimensions of a collider in its object's space, before the object's scale.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule, end to end
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z
};

}  // namespace plunge
