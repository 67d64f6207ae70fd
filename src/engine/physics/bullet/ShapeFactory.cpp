/*
 * Turns collider descriptions into Bullet convex shapes. Make and Remake build them unscaled with
 * a floor on their sizes, and Scale then applies the object's world scale on top. InnerRadius
 * works from the description rather than the Bullet shape, so it needs the same scale passed in.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include "engine/physics/bullet/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <typeinfo>

namespace plunge {

namespace {
// Keeps a shape scaled toward zero (a shrinking effect) from turning inside out.
constexpr float kMinimumScale = 1e-3f;

// A mirrored axis counts by its size: (-2, 0, 1) becomes (2, 0.001, 1).
glm::vec3 Clamped(glm::vec3 scale) { return glm::max(glm::abs(scale), glm::vec3(kMinimumScale)); }
btVector3 BoxHalfExtents(const ColliderShape& shape) { return ToBullet(glm::max(shape.halfExtents, glm::vec3(kMinimumScale))); }
float SphereRadius(const ColliderShape& shape) { return std::max(shape.radius, kMinimumScale); }
}  // namespace

std::unique_ptr<btConvexShape> ShapeFactory::Make(const ColliderShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(BoxHalfExtents(shape));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(SphereRadius(shape));
        case ShapeKind::Capsule: {
            const float radius = std::max(shape.radius, kMinimumScale);
            // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1,
            // while height 0.8 gives 0, which leaves a sphere.
            const float cylinder = std::max(0.0f, shape.height - 2.0f * radius);
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return nullptr;
}

void ShapeFactory::Remake(std::unique_ptr<btConvexShape>& shape, const ColliderShape& desc) {
    if (shape != nullptr) {
        btConvexShape* reused = shape.get();
        // The class must match exactly, since the new object takes over the old one's storage. The
        // address survives but the scaling starts again at one, so Scale has to follow.
        if (desc.kind == ShapeKind::Box && typeid(*reused) == typeid(btBoxShape)) {
            reused->~btConvexShape();
            new (reused) btBoxShape(BoxHalfExtents(desc));
            return;
        }
        if (desc.kind == ShapeKind::Sphere && typeid(*reused) == typeid(btSphereShape)) {
            reused->~btConvexShape();
            new (reused) btSphereShape(SphereRadius(desc));
            return;
        }
    }
    // Capsules, a change of class and an empty pointer come here; a shape held before is freed.
    shape = Make(desc);
}

void ShapeFactory::Scale(btConvexShape& shape, ShapeKind kind, glm::vec3 scale) {
    const glm::vec3 s = Clamped(scale);
    if (kind == ShapeKind::Sphere) {
        // A sphere must stay round, so the largest factor wins: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        const float largest = std::max({s.x, s.y, s.z});
        shape.setLocalScaling(btVector3(largest, largest, largest));
        return;
    }
    shape.setLocalScaling(ToBullet(s));
}

float ShapeFactory::InnerRadius(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = Clamped(scale);
    switch (shape.kind) {
        case ShapeKind::Box: {
            // Half extents (1, 2, 0.5) at scale (1, 1, 4) become (1, 2, 2), so the radius is 1.
            const glm::vec3 h = shape.halfExtents * s;
            return std::min({h.x, h.y, h.z});
        }
        case ShapeKind::Sphere: return shape.radius * std::max({s.x, s.y, s.z});
        case ShapeKind::Capsule: return shape.radius * std::min({s.x, s.y, s.z});
    }
    return 0.0f;
}

}  // namespace plunge
