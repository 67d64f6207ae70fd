#pragma once

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/JointRecord.h"
#include "engine/physics/bullet/ObjectRecord.h"
#include "engine/physics/bullet/PairTracker.h"
#include "engine/physics/bullet/PhysicsEvent.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <vector>

namespace plunge {

class Collider;
class GameObject;
class HingeJoint;
class Rigidbody;
class Transform;

// The Bullet world behind PhysicsWorld, and the registry of the components that use it.
// Components register when enabled and leave when disabled; what they change is applied at
// the start of the next Step.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    const LayerMatrix& Layers() const { return _layers; }
    void SetLayerCollision(int a, int b, bool collide);

    void Step(float dt);
    // The Bullet world itself, read by benchmarks that copy its bodies.
    const btDiscreteDynamicsWorld& Native() const { return *_world; }
    // The bodies kept out of that world because they can touch nothing, for the same copies.
    std::vector<const btCollisionObject*> FreeBodies() const;
    // Counts the rebuilds of its Bullet objects, for the same copies: Bullet objects are built
    // anew in place, so an address does not tell a new object from an old one.
    std::uint64_t Rebuilds() const { return _rebuilds; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    // The object's colliders join other layers: their Bullet object's filter is rebuilt.
    void LayerChanged(const GameObject& object);
    Rigidbody* BodyOf(const Collider& collider) const;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);

    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);

    // Called from Bullet while it steps.
    bool NeedBroadphase(int objectA, int objectB) const;
    void ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool SolidLeavesMeet(int a, int b) const;
    bool SolidObjectsMeet(int objectA, int objectB) const;
    // Some collider pair of the two touched at the last step.
    bool ObjectsTouch(int objectA, int objectB) const;

private:
    // [placement] which Bullet object each collider belongs to
    void PlaceColliders();
    int OwnerSlotFor(const Collider& collider);
    void Detach(int slot);
    int NewObject(Rigidbody* body);
    void FreeObject(int object);
    void RebuildObject(int object);
    void RebuildBody(ObjectRecord& record, const Pose& bodyPose);
    void RebuildStatic(ObjectRecord& record);
    void ApplyBodySettings(ObjectRecord& record);
    void SortBodies();
    bool HasJoint(const Rigidbody& body) const;
    // [sync] transforms and forces in, poses and velocities out
    void PollColliders();
    void SyncBodiesIn(float dt);
    // Places the parts that moved; everyPart: also those that meet nothing, for the mass box.
    void UpdateLeafPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart = false);
    void ApplyForces(ObjectRecord& record, Rigidbody& body, float dt);
    void SyncBodiesOut();
    void SweepBack(int object);
    void MoveFreeBodies(float dt);
    void BuildJoints();
    void ApplySprings(float dt);
    void DropJointsOf(int object);
    // [events]
    void CollectContacts();
    void QueueEvents();
    void DeliverEvents();
    PhysicsEvent MakeEvent(PhysicsEvent::Kind kind, const PairEntry& entry) const;
    void SendExit(const PhysicsEvent& event);
    bool Current(const PhysicsEvent& event) const;
    int LeafAt(const btCollisionObject* object, int childIndex) const;
    // Where a collider sits in its Bullet object's space.
    static btTransform LocalPlacement(const ObjectRecord& record, int leafIndex);
    // The latest local move from a part up to (not including) its body.
    static std::uint64_t LatestLocalMove(const Transform& part, const Transform& body);
    Rigidbody* BodyOfSlot(int slot) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    btEmptyShape _emptyShape;
    // The world end of one-body joints. Bullet's one-body constructors use a single static body
    // for the whole process (btTypedConstraint::getFixedBody) and write to it per joint, which
    // worlds on other threads do at the same time.
    btRigidBody _fixedBody{0.0f, nullptr, nullptr};

    std::vector<ColliderRecord> _colliders;
    std::vector<int> _freeColliders;
    std::vector<ObjectRecord> _objects;
    std::vector<int> _freeObjects;
    std::vector<JointRecord> _joints;
    std::vector<int> _bodies;  // body object slots, parents before children
    std::vector<std::vector<int>> _spareLeaves;  // leaf lists made up front for new object slots

    PairTracker _triggers;
    PairTracker _contacts;
    std::vector<PhysicsEvent> _events;
    std::size_t _delivering = 0;  // index of the event being delivered
    LayerMatrix _layers;
    bool _placementDirty = false;
    std::uint64_t _rebuilds = 0;
    bool _bodiesDirty = false;
    bool _jointsDirty = false;
};

}  // namespace plunge
