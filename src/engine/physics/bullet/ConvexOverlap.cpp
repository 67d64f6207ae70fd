#include "engine/physics/bullet/ConvexOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <optional>

namespace plunge {

namespace {

// The sphere around a shape's centre that holds all of it, where one is cheap to name.
std::optional<btScalar> BoundingRadius(const btConvexShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return capsule.getRadius() + capsule.getHalfHeight();
        }
        case BOX_SHAPE_PROXYTYPE: return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
        default: return std::nullopt;
    }
}

enum class Verdict { Apart, Overlap, Unknown };

// Most trigger tests have a box on one side and the other shape either far from it or deep
// inside (a diver in the water): a sphere around the other shape settles those without GJK.
// With boxes on both sides, the larger is taken as the box.
Verdict AgainstBox(const btBoxShape& box, const btTransform& placeBox, const btConvexShape& other, const btTransform& placeOther) {
    const std::optional<btScalar> radius = BoundingRadius(other);
    if (!radius) return Verdict::Unknown;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 centre = placeBox.invXform(placeOther.getOrigin());
    btVector3 outside(0.0f, 0.0f, 0.0f);
    bool deepInside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar c = btFabs(centre[axis]);
        if (c > half[axis]) outside[axis] = c - half[axis];
        if (c + *radius > half[axis]) deepInside = false;
    }
    if (outside.length2() > *radius * *radius) return Verdict::Apart;
    if (deepInside) return Verdict::Overlap;
    if (other.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return Verdict::Unknown;
    // A sphere is its bounding sphere: its distance to the box decides, to the box Bullet
    // tests, whose edges and corners the margin rounds.
    const btVector3 inner = box.getHalfExtentsWithoutMargin();
    btVector3 beyond(0.0f, 0.0f, 0.0f);
    for (int axis = 0; axis < 3; ++axis) beyond[axis] = btMax(btFabs(centre[axis]) - inner[axis], btScalar(0.0f));
    const btScalar reach = *radius + box.getMargin();
    return beyond.length2() < reach * reach ? Verdict::Overlap : Verdict::Apart;
}

Verdict Quick(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b, const btTransform& placeB) {
    const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (boxA && boxB) {
        const auto& first = static_cast<const btBoxShape&>(a);
        const auto& second = static_cast<const btBoxShape&>(b);
        return first.getHalfExtentsWithMargin().length2() >= second.getHalfExtentsWithMargin().length2()
                   ? AgainstBox(first, placeA, b, placeB)
                   : AgainstBox(second, placeB, a, placeA);
    }
    if (boxA) return AgainstBox(static_cast<const btBoxShape&>(a), placeA, b, placeB);
    if (boxB) return AgainstBox(static_cast<const btBoxShape&>(b), placeB, a, placeA);
    return Verdict::Unknown;
}

}  // namespace

bool ConvexOverlap(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b, const btTransform& placeB) {
    if (const Verdict verdict = Quick(a, placeA, b, placeB); verdict != Verdict::Unknown) return verdict == Verdict::Overlap;
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = placeB.getOrigin() - placeA.getOrigin();
    // The distance is between the shapes without their margins (a sphere is its centre).
    if (!btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, guess, results)) {
        return results.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return results.distance < a.getMargin() + b.getMargin();
}

}  // namespace plunge
