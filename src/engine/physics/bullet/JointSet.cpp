/*
 * Turns hinge joints into Bullet constraints and drives their springs as motors. Add only gives a
 * joint a slot, whose index its link keeps; Build makes the constraint once the joint's bodies are
 * linked and in Bullet's world. The dirty flag tells Build that some joint is worth trying, and
 * without it Build returns at once. Build runs before ApplySprings, so a new joint is driven in
 * its first step.
 */
#include "engine/physics/bullet/JointSet.h"

#include "engine/physics/BackendAccess.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/SceneRecords.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

namespace plunge {

namespace {

// Bullet's index of the rotation about a joint frame's x axis: the hinge.
constexpr int kHingeAxis = 3;

}  // namespace

JointSet::JointSet(SceneRecords& records, btDiscreteDynamicsWorld& world) : _records(records), _world(world) {}

// Bullet's removeConstraint also unhooks the constraint from its bodies, so those must outlive
// this destructor.
JointSet::~JointSet() {
    for (JointRecord& joint : _joints) {
        if (joint.constraint) _world.removeConstraint(joint.constraint.get());
        if (joint.joint) BackendAccess::Link(*joint.joint).Reset();
    }
}

void JointSet::Add(HingeJoint& joint) {
    auto it = std::find_if(_joints.begin(), _joints.end(), [](const JointRecord& r) { return r.joint == nullptr; });
    if (it == _joints.end()) it = _joints.insert(_joints.end(), JointRecord{});
    it->joint = &joint;
    PhysicsLink& link = BackendAccess::Link(joint);
    link.backend = _records.owner;
    link.slot = static_cast<int>(it - _joints.begin());
    _dirty = true;
}

void JointSet::Remove(HingeJoint& joint) {
    PhysicsLink& link = BackendAccess::Link(joint);
    JointRecord& record = _joints[link.slot];
    // The world holds a bare pointer, so the constraint leaves it before the record's reset
    // deletes it.
    if (record.constraint) _world.removeConstraint(record.constraint.get());
    record = JointRecord{};
    link.Reset();
}

// Asks the components rather than the constraints, so a joint still waiting to be built counts.
// ObjectPlacement relies on this to bring a free body into the world before BuildOne can join it.
bool JointSet::HasJoint(const Rigidbody& body) const {
    for (const JointRecord& record : _joints) {
        if (record.joint == nullptr) continue;
        if (record.joint->ConnectedBody() == &body || record.joint->GetGameObject().GetComponent<Rigidbody>() == &body) return true;
    }
    return false;
}

void JointSet::DropJointsOf(int object) {
    for (JointRecord& joint : _joints) {
        // The record keeps its joint, so Build can make the constraint again. Slots are compared,
        // and the -1 of a one-body joint matches no object.
        if (!joint.constraint || (joint.bodyA != object && joint.bodyB != object)) continue;
        _world.removeConstraint(joint.constraint.get());
        joint.constraint.reset();
        _dirty = true;
    }
}

void JointSet::Build() {
    if (!_dirty) return;
    // Cleared first, since a joint that must wait for a body's rebuild sets it again for the next
    // step.
    _dirty = false;
    for (JointRecord& record : _joints) {
        if (record.joint == nullptr || record.constraint) continue;
        if (!BuildOne(record)) _dirty = true;
    }
}

bool JointSet::BuildOne(JointRecord& record) {
    HingeJoint& joint = *record.joint;
    Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
    Rigidbody* connected = joint.ConnectedBody();
    // Returning true leaves the flag down; the joint is tried again after MarkDirty or another
    // change that raises it.
    if (own == nullptr || !BackendAccess::Link(*own).Linked() || (connected != nullptr && !BackendAccess::Link(*connected).Linked())) {
        return true;
    }
    const int ownSlot = BackendAccess::Link(*own).slot;
    const int connectedSlot = connected != nullptr ? BackendAccess::Link(*connected).slot : -1;
    // A body held by a joint must be in Bullet's world: rebuilt first, joined next step.
    const bool ownFree = _records.objects[ownSlot].free;
    const bool connectedFree = connected != nullptr && _records.objects[connectedSlot].free;
    if (ownFree || connectedFree) {
        if (ownFree) _records.objects[ownSlot].dirty = true;
        if (connectedFree) _records.objects[connectedSlot].dirty = true;
        return false;
    }
    auto* rigidA = btRigidBody::upcast(_records.objects[ownSlot].object.get());
    const glm::vec3 axis = glm::normalize(joint.Axis());
    const glm::quat turn = glm::rotation(glm::vec3(1.0f, 0.0f, 0.0f), axis);
    const btTransform frameA = ToBullet(joint.Anchor(), turn);
    if (connected) {
        auto* rigidB = btRigidBody::upcast(_records.objects[connectedSlot].object.get());
        // Both frames meet at the anchor in the present pose, so the hinge angle starts at zero.
        // With A at x = 2, B at x = 5, no rotations and the anchor at 1, the joint is at world 3
        // and frameB at -2.
        const btTransform frameB = rigidB->getWorldTransform().inverse() * rigidA->getWorldTransform() * frameA;
        record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*rigidA, *rigidB, frameA, frameB);
    } else {
        // As Bullet's one-body constructor places it: the world frame where the anchor is now.
        const btTransform frameInWorld = rigidA->getCenterOfMassTransform() * frameA;
        record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(_fixedBody, *rigidA, frameInWorld, frameA);
    }
    record.bodyA = ownSlot;
    record.bodyB = connectedSlot;
    SetUp(record, joint);
    return true;
}

void JointSet::SetUp(JointRecord& record, const HingeJoint& joint) {
    btGeneric6DofSpring2Constraint& c = *record.constraint;
    c.setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    c.setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
    // A lower limit above the upper one leaves the hinge axis free.
    const float low = joint.UseLimits() ? glm::radians(joint.Limits().min) : 1.0f;
    const float high = joint.UseLimits() ? glm::radians(joint.Limits().max) : -1.0f;
    // Equal limits of zero lock the y and z rotations, so only x can turn.
    c.setAngularLowerLimit(btVector3(low, 0.0f, 0.0f));
    c.setAngularUpperLimit(btVector3(high, 0.0f, 0.0f));
    if (joint.UseSpring()) c.enableMotor(kHingeAxis, true);
    record.useSpring = joint.UseSpring();
    // True switches off collisions between the two joined bodies.
    _world.addConstraint(&c, true);
}

void JointSet::ApplySprings(float dt) {
    for (JointRecord& record : _joints) {
        if (!record.constraint || !record.useSpring) continue;
        btGeneric6DofSpring2Constraint& c = *record.constraint;
        // The angle read below is a cached value; this brings it up to date with the bodies'
        // present poses.
        c.calculateTransforms();
        // The spring as a motor the solver drives with all other constraints: it pushes with at
        // most spring * angle, toward the speed an implicit spring-damper would reach.
        const JointSpring& spring = record.joint->Spring();
        const btScalar target = glm::radians(spring.targetPosition);
        const btScalar angle = c.getAngle(0) - target;
        // With spring 100, damper 10, dt 0.02 and angle 0.5 this is -50 / (10 + 2), about -4.17,
        // and the force cap below is 50 + 41.7.
        const btScalar speed = -spring.spring * angle / (spring.damper + dt * spring.spring);
        c.setTargetVelocity(kHingeAxis, speed);
        // A board at rest may sleep; a hit or a release wakes it.
        c.setMaxMotorForce(kHingeAxis, btFabs(spring.spring * angle) + spring.damper * btFabs(speed));
    }
}

}  // namespace plunge
