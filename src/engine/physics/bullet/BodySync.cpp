/*
 * Carries state between the engine's bodies and Bullet's around a fixed step. SyncIn brings in
 * settings, collider placements, hand-made moves and pending forces; SyncOut writes velocities and
 * poses back. Between them, MarkStepStart notes where each body begins, MoveFreeBodies moves those
 * that meet nothing and so stay out of Bullet's world, and SweepFastBodies pulls back bodies that
 * went through something. The shared state is the scene records, above all lastPose, which tells a
 * move made by hand from one the simulation wrote.
 */
#include "engine/physics/bullet/BodySync.h"

#include "engine/physics/BackendAccess.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ContactEvents.h"
#include "engine/physics/bullet/JointSet.h"
#include "engine/physics/bullet/SceneRecords.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btTransformUtil.h>
#include <algorithm>

namespace plunge {

namespace {

// Inertia of a body with no solid collider: a unit sphere's, per unit of mass.
constexpr float kFallbackInertia = 0.4f;

// Mass properties from the box around a body's solid colliders, like a solid block, and the
// radius of the thinnest of them, for continuous detection.
struct MassBox {
    btVector3 inertia{0.0f, 0.0f, 0.0f};
    float innerRadius = 0.0f;
};

// Reads the placements stored in the record, so the parts must be placed before this is called.
// Triggers add neither size nor inertia.
MassBox MassBoxOf(const SceneRecords& records, const ObjectRecord& record, float mass) {
    float inner = 0.0f;
    // The box starts inside out, so the first solid collider sets both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (std::size_t i = 0; i < record.leaves.size(); ++i) {
        const ColliderRecord& collider = records.colliders[record.leaves[i]];
        if (collider.trigger) continue;
        btVector3 childLow, childHigh;
        collider.shape->getAabb(SceneRecords::LocalPlacement(record, static_cast<int>(i)), childLow, childHigh);
        low.setMin(childLow);
        high.setMax(childHigh);
        const float r = ShapeFactory::InnerRadius(collider.desc, collider.placedScale);
        // Zero stands for no solid collider yet; without that case the minimum would stay at zero.
        inner = inner == 0.0f ? r : std::min(inner, r);
    }
    btVector3 inertia(kFallbackInertia, kFallbackInertia, kFallbackInertia);
    inertia *= mass;
    if (record.hasSolid) {
        const btVector3 e = high - low;
        // Solid block formula, m / 12 times the sum of the other two edges squared: edges 1, 2, 3
        // and mass 12 give 13, 10, 5. With no solid collider the box is still inside out, so the
        // fallback stays.
        inertia = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
                  (mass / 12.0f);
    }
    return MassBox{inertia, inner};
}

void SetMotion(btRigidBody& rigid, bool kinematic, bool switching, float mass, const btVector3& inertia) {
    const int flags = rigid.getCollisionFlags();
    if (kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass gives Bullet an inverse mass of zero, so contacts cannot push the body. Its
        // velocities are cleared too, since from here on they come from the transform's moves.
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(mass, inertia);
        // Must be forced: a plain setActivationState leaves DISABLE_DEACTIVATION in place, and a
        // body that was kinematic would never sleep.
        if (switching) rigid.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; this brings the world one, which torques use,
    // in line with it.
    rigid.updateInertiaTensor();
}

void SetLocks(btRigidBody& rigid, RigidbodyConstraints locks) {
    // A factor of 0 stops motion along that axis: FreezePositionY alone gives (1, 0, 1).
    rigid.setLinearFactor(btVector3(Has(locks, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                    Has(locks, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                    Has(locks, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rigid.setAngularFactor(btVector3(Has(locks, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                     Has(locks, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                     Has(locks, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
}

// Within rounding of where the part was last placed.
bool Near(const glm::vec3& position, const glm::quat& rotation, const ColliderRecord& collider) {
    // Local poses are worked out again through the body's inverse rotation, so rounding alone
    // could make a still part look moved and wake its body.
    return glm::all(glm::lessThan(glm::abs(position - collider.placedPosition), glm::vec3(1e-5f))) &&
           glm::all(glm::lessThan(glm::abs(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w) -
                                           glm::vec4(collider.placedRotation.x, collider.placedRotation.y,
                                                     collider.placedRotation.z, collider.placedRotation.w)),
                                  glm::vec4(1e-6f)));
}

// The first solid thing a body's sweep meets: not itself, not triggers, not layers it ignores.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const SceneRecords& records, const ContactEvents& events, const btCollisionObject& self,
                  const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _records(records), _events(events), _self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The owner test comes before the user indexes are used below, because they are looked up
        // in these records.
        if (other == &_self || other->getUserPointer() != _records.owner || !other->hasContactResponse()) return false;
        // Bodies joined by a joint do not collide.
        if (!_self.checkCollideWith(other)) return false;
        // Already touching: the contact handles it, as Bullet's own sweep does.
        return _records.SolidObjectsMeet(_self.getUserIndex(), other->getUserIndex()) &&
               !_events.ObjectsTouch(_self.getUserIndex(), other->getUserIndex());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet may give the normal in the hit object's own space; it is turned to world space to
        // be compared with the motion.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving away from what it touches: not a hit.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0.0f) return 1.0f;
        // The base class stores the hit and its fraction, which SweepBack reads as
        // m_closestHitFraction.
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const SceneRecords& _records;
    const ContactEvents& _events;
    const btCollisionObject& _self;
};

}  // namespace

BodySync::BodySync(SceneRecords& records, btDiscreteDynamicsWorld& world, JointSet& joints)
    : _records(records), _world(world), _joints(joints) {}

// [SECTION] in

void BodySync::SyncIn(float dt) {
    for (int object : _records.bodies) {
        ObjectRecord& record = _records.objects[object];
        Rigidbody& body = *record.body;
        auto* rigid = btRigidBody::upcast(record.object.get());
        const Pose pose = Pose::Of(body.GetTransform());
        if (record.settingsDirty) {
            // The mass box reads every part where it stands, those that meet nothing too.
            if (!record.free) UpdateLeafPoses(record, pose, true);
            // Runs before ApplyForces, so this step's forces already meet the new inertia, locks
            // and kinematic state.
            ApplyBodySettings(record);
        }
        // Nothing meets a free body: its shapes are placed afresh when it joins the world.
        const bool moved = record.free ? pose.position != record.lastPose.position || pose.rotation != record.lastPose.rotation
                                       : !(pose == record.lastPose);
        // Must come before lastPose is overwritten below, because the compound update compares the
        // body's scale with it.
        if (!record.free) UpdateLeafPoses(record, pose);
        if (record.kinematic) {
            // Bullet derives the kinematic velocity from this move over the step.
            rigid->setWorldTransform(ToBullet(pose.position, pose.rotation));
            record.lastPose = pose;
        } else if (moved) {
            const btTransform placed = ToBullet(pose.position, pose.rotation);
            rigid->setWorldTransform(placed);
            // Setting the interpolation transform as well makes this a teleport, with no trace of
            // the old place left in Bullet.
            rigid->setInterpolationWorldTransform(placed);
            rigid->activate(true);
            // Refreshes the broadphase bounds at the new place; a body outside the world has no
            // proxy to refresh.
            if (record.inWorld) _world.updateSingleAabb(rigid);
            record.lastPose = pose;
        }
        // Called for kinematic bodies too, so that requests made to them are dropped and do not
        // pile up.
        ApplyForces(record, body, dt);
    }
}

void BodySync::UpdateLeafPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart) {
    if (!record.direct) {
        UpdateCompoundPoses(record, bodyPose, everyPart);
        return;
    }
    ColliderRecord& collider = _records.colliders[record.leaves.front()];
    // A lone shape used directly moves with the body, so only a change of scale needs work here.
    if (bodyPose.scale == collider.placedScale) return;
    collider.placedScale = bodyPose.scale;
    ShapeFactory::Scale(*collider.shape, collider.desc.kind, bodyPose.scale);
    record.object->activate(true);
}

void BodySync::UpdateCompoundPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart) {
    bool moved = false;
    const glm::quat inverse = glm::inverse(bodyPose.rotation);
    const bool bodyScaled = !(bodyPose.scale == record.lastPose.scale);
    for (std::size_t i = 0; i < record.leaves.size(); ++i) {
        ColliderRecord& collider = _records.colliders[record.leaves[i]];
        // A part that can meet nothing needs no placing (nor wakes its body): a change of
        // layer rebuilds the body with every part where it stands.
        if (!everyPart && _records.layers.Row(collider.layer) == 0) continue;
        const Transform& transform = collider.collider->GetTransform();
        const std::uint64_t latest = SceneRecords::LatestLocalMove(transform, record.body->GetTransform());
        // A new body scale forces the work even when no local move was recorded, as it can shift
        // and resize the parts.
        if (!bodyScaled && latest <= collider.placedMoves && !everyPart) continue;
        collider.placedMoves = latest;
        const Pose pose = &transform == &record.body->GetTransform() ? bodyPose : Pose::Of(transform);
        // Places the scaled centre in the body's space without the body's scale, since that is
        // already in the part's. With no rotation, a body at x = 10 and a part at x = 12 with
        // scale 2 and centre x = 1 give 12 + 2 - 10 = 4.
        const glm::vec3 position = inverse * (pose.position + pose.rotation * (pose.scale * collider.collider->Center()) - bodyPose.position);
        const glm::quat rotation = inverse * pose.rotation;
        // placedMoves is already up to date here, so the same move is not worked out again next
        // step.
        if (Near(position, rotation, collider) && pose.scale == collider.placedScale) continue;
        collider.placedPosition = position;
        collider.placedRotation = rotation;
        if (!(pose.scale == collider.placedScale)) {
            collider.placedScale = pose.scale;
            ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
        }
        // Passing false puts off the compound's bounds, which are then recalculated once after the
        // loop instead of once per part.
        record.compound->updateChildTransform(static_cast<int>(i), ToBullet(position, rotation), false);
        moved = true;
    }
    if (!moved) return;
    record.compound->recalculateLocalAabb();
    // A sleeping body must wake, or contacts would not answer to its new shape.
    record.object->activate(true);
}

void BodySync::ApplyForces(ObjectRecord& record, Rigidbody& body, float dt) {
    auto* rigid = btRigidBody::upcast(record.object.get());
    PendingMotion& asked = BackendAccess::Pending(body);
    const bool pending = asked.Any();
    // Nothing asked and nothing turning: drag and locks leave the velocities as they are.
    if (!pending && rigid->getAngularVelocity().isZero() && rigid->getLinearFactor() == btVector3(1.0f, 1.0f, 1.0f)) return;
    // A sleeping body is left alone unless something was asked of it.
    if (!record.kinematic && (pending || rigid->isActive())) {
        const glm::vec3 linearFactor = ToGlm(rigid->getLinearFactor());
        const glm::vec3 angularFactor = ToGlm(rigid->getAngularFactor());
        // A set velocity replaces the simulated one first and the gathered changes come on top,
        // whatever the order of the calls. From 1, with acceleration 10, dt 0.02 and a velocity
        // change of 2, the result is 1 + 0.2 + 2 = 3.2.
        glm::vec3 v = asked.velocitySet ? body.Velocity() : ToGlm(rigid->getLinearVelocity());
        v += asked.acceleration * dt + asked.velocityChange;
        glm::vec3 w = asked.angularVelocitySet ? body.AngularVelocity() : ToGlm(rigid->getAngularVelocity());
        // MoveFreeBodies turns the body without updating its world inertia, so it is refreshed
        // before a torque goes through it.
        if (record.free && (asked.torque != glm::vec3(0.0f) || asked.angularImpulse != glm::vec3(0.0f))) rigid->updateInertiaTensor();
        const btVector3 locked = rigid->getInvInertiaTensorWorld() * ToBullet(asked.torque * dt + asked.angularImpulse);
        // The angular factor covers only the torque and impulse part; the two direct changes are
        // added past the rotation locks.
        w += ToGlm(locked) * angularFactor + asked.angularAcceleration * dt + asked.angularVelocityChange;
        // Dividing keeps even a huge drag from reversing the spin. Drag 0.05 and dt 0.02 divide by
        // 1.001.
        w /= 1.0f + body.AngularDrag() * dt;
        const float speed = glm::length(w);
        // Scales the whole vector, so the axis of turning is kept: speed 14 with a limit of 7
        // halves it.
        if (speed > body.MaxAngularVelocity()) w *= body.MaxAngularVelocity() / speed;
        rigid->setLinearVelocity(ToBullet(v * linearFactor));
        rigid->setAngularVelocity(ToBullet(w));
        if (pending) rigid->activate(true);
    }
    // Cleared even when nothing was applied, so a request never reaches a second step.
    asked.Clear();
}

void BodySync::ApplyBodySettings(ObjectRecord& record) {
    record.settingsDirty = false;
    Rigidbody& body = *record.body;
    auto* rigid = btRigidBody::upcast(record.object.get());
    const bool kinematic = body.IsKinematic();
    // Also true for a body that should be in the world but has not been added yet, so this path
    // makes its first entry too.
    const bool switching = kinematic != record.kinematic || (!record.inWorld && !record.free);
    // Taken out before its kind changes, because Bullet picks the collision group when a body is
    // added, by whether it is static or kinematic.
    if (switching && record.inWorld) _world.removeRigidBody(rigid);
    const MassBox box = MassBoxOf(_records, record, body.Mass());
    SetMotion(*rigid, kinematic, switching, body.Mass(), box.inertia);
    SetLocks(*rigid, body.Constraints());
    const bool continuous = !kinematic && body.DetectionMode() == CollisionDetectionMode::ContinuousDynamic;
    // Zero turns the sweep off; SweepFastBodies tests for it.
    record.sweepRadius = continuous ? box.innerRadius : 0.0f;
    record.kinematic = kinematic;
    if (switching && !record.free) {
        _world.addRigidBody(rigid);
        record.inWorld = true;
        // The body has just entered the world, perhaps after being taken out of it, so the joints
        // are marked for another look.
        _joints.MarkDirty();
    }
    rigid->activate(true);
}

// [SECTION] the step

void BodySync::MarkStepStart() {
    // Has to run before the bodies move, since SweepBack measures the step's motion from
    // stepStart.
    for (int object : _records.bodies) {
        ObjectRecord& record = _records.objects[object];
        record.stepStart = record.object->getWorldTransform().getOrigin();
        record.stepStartVelocity = btRigidBody::upcast(record.object.get())->getLinearVelocity();
    }
}

// The step Bullet gives a body that meets nothing: gravity, the move, and the sleep of a body
// that has stayed still.
void BodySync::MoveFreeBodies(float dt) {
    const btVector3 gravity = _world.getGravity();
    for (int object : _records.bodies) {
        ObjectRecord& record = _records.objects[object];
        if (!record.free || record.kinematic) continue;
        auto* rigid = btRigidBody::upcast(record.object.get());
        if (!rigid->isActive()) continue;
        // Velocity is updated first and the move uses the new value: from rest, with gravity -10
        // and dt 0.02, it becomes -0.2 and the body moves -0.004. The linear factor keeps gravity
        // off locked axes.
        const btVector3 velocity = rigid->getLinearVelocity() + gravity * rigid->getLinearFactor() * dt;
        rigid->setLinearVelocity(velocity);
        btTransform moved = rigid->getWorldTransform();
        if (rigid->getAngularVelocity().isZero()) {
            // Leaves the basis exactly as it was, which lets SyncOut see that the body did not
            // turn.
            moved.getOrigin() += velocity * dt;
        } else {
            btTransformUtil::integrateTransform(rigid->getWorldTransform(), velocity, rigid->getAngularVelocity(), dt, moved);
        }
        // The world inertia is brought up to date only when a torque needs it (ApplyForces).
        rigid->setWorldTransform(moved);
        rigid->setInterpolationWorldTransform(moved);
        rigid->updateDeactivation(dt);
        // updateDeactivation has just added to or reset the time spent still, which this test
        // relies on.
        if (rigid->wantsSleeping()) {
            rigid->setActivationState(ISLAND_SLEEPING);
            // Cleared so that the body does not wake with leftover speed.
            rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        } else if (rigid->getActivationState() != DISABLE_DEACTIVATION) {
            // updateDeactivation can change the state of a moving body, so it is set back to
            // active.
            rigid->setActivationState(ACTIVE_TAG);
        }
    }
}

// Needs the poses from after the step, and must come before SyncOut for the corrected place to
// reach the transforms.
void BodySync::SweepFastBodies(const ContactEvents& events) {
    for (int object : _records.bodies) {
        if (_records.objects[object].sweepRadius > 0.0f && !_records.objects[object].free) SweepBack(object, events);
    }
}

void BodySync::SweepBack(int object, const ContactEvents& events) {
    ObjectRecord& record = _records.objects[object];
    auto* rigid = btRigidBody::upcast(record.object.get());
    if (!rigid->isActive() || record.kinematic) return;
    btTransform end = rigid->getWorldTransform();
    const btVector3 motion = end.getOrigin() - record.stepStart;
    // A move no longer than the radius is left to ordinary contacts. With radius 0.5, a move of
    // 0.4 is skipped (0.16 against 0.25) and one of 1.2 is swept (1.44).
    if (motion.length2() <= record.sweepRadius * record.sweepRadius) return;
    // Both ends share the final rotation, so the sweep is a straight slide.
    const btTransform from(end.getRotation(), record.stepStart);
    SweepCallback callback(_records, events, *rigid, from.getOrigin(), end.getOrigin());
    const btSphereShape sphere(record.sweepRadius);
    _world.convexSweepTest(&sphere, from, end, callback);
    if (!callback.hasHit()) return;
    // Stop where the sweep first touches; the next step's contact takes the speed.
    end.setOrigin(record.stepStart + motion * callback.m_closestHitFraction);
    rigid->setWorldTransform(end);
    rigid->setInterpolationWorldTransform(end);
    _world.updateSingleAabb(rigid);
}

// [SECTION] out

void BodySync::SyncOut() {
    for (int object : _records.bodies) {
        ObjectRecord& record = _records.objects[object];
        Rigidbody& body = *record.body;
        auto* rigid = btRigidBody::upcast(record.object.get());
        // Written before the skip below, so sleeping and kinematic bodies report their current
        // velocities too.
        BackendAccess::SetSimulatedVelocities(body, ToGlm(rigid->getLinearVelocity()), ToGlm(rigid->getAngularVelocity()));
        if (record.kinematic || !rigid->isActive()) continue;
        const btTransform& placed = rigid->getWorldTransform();
        Transform& transform = body.GetTransform();
        // A body that did not turn, under a parent that did not turn either, keeps its rotation:
        // no quaternion to take from the basis.
        if (record.basisWritten && placed.getBasis() == record.writtenBasis && transform.Rotation() == record.writtenRotation) {
            transform.SetPosition(ToGlm(placed.getOrigin()));
        } else {
            transform.SetPositionAndRotation(ToGlm(placed.getOrigin()), ToGlm(placed.getRotation()));
            record.writtenBasis = placed.getBasis();
            // Read back from the transform rather than from Bullet, so the next comparison is with
            // exactly what the transform returns.
            record.writtenRotation = transform.Rotation();
            record.basisWritten = true;
        }
        // Also read back after the write, so the next SyncIn finds no difference unless something
        // else moved the transform; otherwise rounding could pass for a teleport and keep the body
        // awake.
        record.lastPose = Pose::Of(transform);
    }
}

}  // namespace plunge
