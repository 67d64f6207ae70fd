/*
 * Holds a capsule's radius, height and axis, and reports each change to the backend through
 * ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <stdexcept>

namespace plunge {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    // Checked before the store, so a refused axis leaves the collider as it was.
    if (axis < 0 || axis > 2) throw std::out_of_range("capsule axis must be 0, 1 or 2");
    _axis = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = _radius;
    shape.height = _height;
    shape.axis = _axis;
    return shape;
}

}  // namespace plunge
