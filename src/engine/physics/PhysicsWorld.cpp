/*
 * Ties one physics backend to a World: the constructor joins the frame order and binds the
 * instance in the container, where Of looks it up. Settings and fixed steps pass straight on to
 * the backend.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsBackend.h"
#include "engine/world/World.h"

namespace plunge {

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _backend(MakePhysicsBackend()) {
    world.AddSystem(*this);
    world.GetContainer().BindInstance<PhysicsWorld>(*this);
    world.GetScene().onLayerChanged = [this](GameObject& object) { _backend->LayerChanged(object); };
}

// The callback holds `this`, so it is cleared here; otherwise a later layer change would call into
// a destroyed object.
PhysicsWorld::~PhysicsWorld() { _world.GetScene().onLayerChanged = nullptr; }

PhysicsWorld* PhysicsWorld::Of(World& world) { return world.GetContainer().TryResolve<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::Gravity() const { return _backend->Gravity(); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) { _backend->SetGravity(gravity); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) { _backend->SetLayerCollision(a, b, collide); }

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return _backend->Layers().Collide(a, b); }

void PhysicsWorld::FixedStep(float fixedDeltaTime) { _backend->Step(fixedDeltaTime); }

}  // namespace plunge
