/*
 * Ties a collider to the physics backend: enabling registers it, disabling removes it, and changes
 * between the two are reported only while it is linked.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/world/World.h"

namespace plunge {

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    // Setting the same flag again must not report a change to the backend.
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return _link.Linked() ? _link.backend->BodyOf(*this) : nullptr; }

void Collider::ShapeChanged() {
    if (_link.Linked()) _link.backend->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld())) physics->Backend().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_link.Linked()) _link.backend->RemoveCollider(*this);
}

}  // namespace plunge
