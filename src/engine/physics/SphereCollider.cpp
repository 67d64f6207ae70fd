/*
 * Stores a sphere's radius, reports changes to it and hands it out as a shape.
 */
#include "engine/physics/SphereCollider.h"

namespace plunge {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = _radius;
    return shape;
}

}  // namespace plunge
