#pragma once

#include "engine/physics/bullet/JointRecord.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <vector>

namespace plunge {

class HingeJoint;
class Rigidbody;
struct SceneRecords;

// The hinge joints of a BulletScene as Bullet constraints, and their springs. A joint is built
// at the first step that finds both of its bodies in Bullet's world.
class JointSet {
public:
    JointSet(SceneRecords& records, btDiscreteDynamicsWorld& world);
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void Add(HingeJoint& joint);
    void Remove(HingeJoint& joint);
    bool HasJoint(const Rigidbody& body) const;
    // The constraints on a body object that goes: built again when the body comes back.
    void DropJointsOf(int object);
    // Some body joined or left Bullet's world: joints waiting for it are tried at the next Build.
    void MarkDirty() { _dirty = true; }

    // Before the step: builds the joints whose bodies are ready, then drives the springs.
    void Build();
    void ApplySprings(float dt);

private:
    // False when one of the bodies must join Bullet's world first.
    bool BuildOne(JointRecord& record);
    void SetUp(JointRecord& record, const HingeJoint& joint);

    SceneRecords& _records;
    btDiscreteDynamicsWorld& _world;
    // The world end of one-body joints. Bullet's one-body constructors use a single static body
    // for the whole process (btTypedConstraint::getFixedBody) and write to it per joint, which
    // worlds on other threads do at the same time.
    btRigidBody _fixedBody{0.0f, nullptr, nullptr};
    std::vector<JointRecord> _joints;
    bool _dirty = false;
};

}  // namespace plunge
