/*
 * Registers the hinge with the physics backend while it is enabled, and keeps its connected body
 * through a handle.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace plunge {

void HingeJoint::SetConnectedBody(Rigidbody* body) { _connectedBody = HandleOf(body); }

// Swaps the handle for the body the map gives, so a cloned joint can hold a cloned body.
void HingeJoint::RemapReferences(const CloneMap& map) { _connectedBody = HandleOf(map.Map(_connectedBody.Get())); }

void HingeJoint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld())) physics->Backend().AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (_link.Linked()) _link.backend->RemoveJoint(*this);
}

}  // namespace plunge
