/*
 * Stores a box's full edge lengths and hands out half of them as its shape.
 */
#include "engine/physics/BoxCollider.h"

namespace plunge {

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = _size * 0.5f;
    return shape;
}

}  // namespace plunge
