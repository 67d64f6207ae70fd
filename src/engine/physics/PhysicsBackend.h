#pragma once

#include "engine/physics/LayerMatrix.h"

#include <glm/glm.hpp>
#include <memory>

namespace plunge {

class Collider;
class GameObject;
class HingeJoint;
class Rigidbody;

// The simulation behind PhysicsWorld, and the registry of the components that use it.
// Components register when enabled and leave when disabled; what they change is applied at
// the start of the next Step. A new backend implements every operation here and reaches the
// components' own state through BackendAccess.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual glm::vec3 Gravity() const = 0;
    virtual void SetGravity(glm::vec3 gravity) = 0;
    virtual const LayerMatrix& Layers() const = 0;
    virtual void SetLayerCollision(int a, int b, bool collide) = 0;
    // One fixed step, then the trigger and contact events it found.
    virtual void Step(float dt) = 0;

    virtual void AddCollider(Collider& collider) = 0;
    virtual void RemoveCollider(Collider& collider) = 0;
    virtual void ColliderChanged(Collider& collider) = 0;
    // The object's colliders join other layers.
    virtual void LayerChanged(const GameObject& object) = 0;
    virtual Rigidbody* BodyOf(const Collider& collider) const = 0;

    virtual void AddBody(Rigidbody& body) = 0;
    virtual void RemoveBody(Rigidbody& body) = 0;
    virtual void BodyChanged(Rigidbody& body) = 0;
    virtual bool IsSleeping(const Rigidbody& body) const = 0;
    virtual void WakeUp(Rigidbody& body) = 0;
    // Stops the body where it stands, asleep until something hits or moves it.
    virtual void Sleep(Rigidbody& body) = 0;

    virtual void AddJoint(HingeJoint& joint) = 0;
    virtual void RemoveJoint(HingeJoint& joint) = 0;
};

// The backend this build links (Bullet's), for a new PhysicsWorld.
std::unique_ptr<PhysicsBackend> MakePhysicsBackend();

}  // namespace plunge
