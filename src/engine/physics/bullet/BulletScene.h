#pragma once

#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/bullet/BodySync.h"
#include "engine/physics/bullet/ContactEvents.h"
#include "engine/physics/bullet/JointSet.h"
#include "engine/physics/bullet/ObjectPlacement.h"
#include "engine/physics/bullet/SceneRecords.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace plunge {

// The Bullet world behind PhysicsWorld: sets it up, takes the components' registrations and
// runs each step through its parts, which share its records: ObjectPlacement builds the Bullet
// objects, BodySync moves the bodies in and out, JointSet holds the hinges, ContactEvents
// finds and delivers the trigger and contact events.
class BulletScene final : public PhysicsBackend {
public:
    BulletScene();
    ~BulletScene() override;
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    glm::vec3 Gravity() const override;
    void SetGravity(glm::vec3 gravity) override;
    const LayerMatrix& Layers() const override { return _records.layers; }
    void SetLayerCollision(int a, int b, bool collide) override;

    void Step(float dt) override;
    // The Bullet world itself, read by benchmarks that copy its bodies.
    const btDiscreteDynamicsWorld& Native() const { return *_world; }
    // The bodies kept out of that world because they can touch nothing, for the same copies.
    std::vector<const btCollisionObject*> FreeBodies() const;
    // Counts the rebuilds of its Bullet objects, for the same copies: Bullet objects are built
    // anew in place, so an address does not tell a new object from an old one.
    std::uint64_t Rebuilds() const { return _placement.Rebuilds(); }

    void AddCollider(Collider& collider) override;
    void RemoveCollider(Collider& collider) override;
    void ColliderChanged(Collider& collider) override;
    void LayerChanged(const GameObject& object) override;
    Rigidbody* BodyOf(const Collider& collider) const override;

    void AddBody(Rigidbody& body) override;
    void RemoveBody(Rigidbody& body) override;
    void BodyChanged(Rigidbody& body) override;
    bool IsSleeping(const Rigidbody& body) const override;
    void WakeUp(Rigidbody& body) override;
    void Sleep(Rigidbody& body) override;

    void AddJoint(HingeJoint& joint) override;
    void RemoveJoint(HingeJoint& joint) override;

    // Called from Bullet while it steps (and by the benchmarks' copies).
    bool NeedBroadphase(int objectA, int objectB) const { return _records.NeedBroadphase(objectA, objectB); }
    void ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool SolidLeavesMeet(int a, int b) const { return _records.SolidLeavesMeet(a, b); }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    // Destroyed from the last: events, bodies, then the joints' constraints before the objects
    // they hold, then the objects before the records and the world.
    SceneRecords _records;
    ObjectPlacement _placement;
    JointSet _joints;
    BodySync _sync;
    ContactEvents _events;
};

}  // namespace plunge
