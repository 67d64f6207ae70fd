#pragma once

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <cstdint>
#include <memory>

namespace plunge {

class Collider;
class GameObject;
class JointSet;
class Rigidbody;
struct ObjectRecord;
struct Pose;
struct SceneRecords;

// Which Bullet object each collider belongs to: a body's compound, or a static object of its
// own. Builds those objects, and builds them anew when colliders come, go or change.
class ObjectPlacement {
public:
    ObjectPlacement(SceneRecords& records, btDiscreteDynamicsWorld& world, const JointSet& joints);
    ~ObjectPlacement();
    ObjectPlacement(const ObjectPlacement&) = delete;
    ObjectPlacement& operator=(const ObjectPlacement&) = delete;

    void AddCollider(Collider& collider);
    // At once: its Bullet object must not keep the shape that is about to go.
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void LayerChanged(const GameObject& object);

    // Before the step: places new colliders, follows moved statics, rebuilds what changed and
    // orders the bodies parents first.
    void Update();
    // After the step: the statics that moved go back to sleep.
    void SettleMovedStatics();
    // Counts the rebuilds of its Bullet objects (see BulletScene::Rebuilds).
    std::uint64_t Rebuilds() const { return _rebuilds; }

private:
    int NewObject(Rigidbody* body);
    void MakeBody(ObjectRecord& record, Rigidbody& body, std::unique_ptr<btCollisionObject> kept);
    void MakeStatic(ObjectRecord& record, std::unique_ptr<btCollisionObject> kept);
    void FreeObject(int object);
    void Detach(int slot);
    int OwnerSlotFor(const Collider& collider) const;
    void PlaceColliders();
    void PollStatics();
    void RebuildObject(int object);
    void RebuildShapes(int object);
    void JoinWorld(ObjectRecord& record);
    void RebuildBody(ObjectRecord& record, const Pose& bodyPose);
    void RebuildStatic(ObjectRecord& record);
    void SortBodies();

    SceneRecords& _records;
    btDiscreteDynamicsWorld& _world;
    const JointSet& _joints;
    btEmptyShape _emptyShape;
    std::uint64_t _rebuilds = 0;
    bool _placementDirty = false;
    bool _bodiesDirty = false;
};

}  // namespace plunge
