#pragma once

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <memory>

namespace plunge {

// Bullet shapes for collider descriptions.
class ShapeFactory {
public:
    static std::unique_ptr<btConvexShape> Make(const ColliderShape& shape);
    // Make into `shape`: in place when it holds a shape of the class needed (a freed collider's),
    // so a collider added during play allocates nothing.
    static void Remake(std::unique_ptr<btConvexShape>& shape, const ColliderShape& desc);
    // Applies an object's world scale (absolute, never quite zero).
    static void Scale(btConvexShape& shape, ShapeKind kind, glm::vec3 scale);
    // Radius of the largest sphere that fits inside the scaled shape.
    static float InnerRadius(const ColliderShape& shape, glm::vec3 scale);
};

}  // namespace plunge
