#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace plunge {

class ContactEvents;
class JointSet;
class Rigidbody;
struct ObjectRecord;
struct Pose;
struct SceneRecords;

// The bodies of a BulletScene around each step: settings, transforms and pending motion in
// before it, poses and velocities out after it, and the moves Bullet leaves to the scene (free
// bodies, and the sweep of continuous detection).
class BodySync {
public:
    BodySync(SceneRecords& records, btDiscreteDynamicsWorld& world, JointSet& joints);

    // Before the step: applies changed settings, follows moved transforms and parts, and turns
    // pending forces into velocities.
    void SyncIn(float dt);
    // Just before the step: where each body starts, and how fast.
    void MarkStepStart();
    // After the step, in this order.
    void MoveFreeBodies(float dt);
    void SweepFastBodies(const ContactEvents& events);
    void SyncOut();

private:
    // Places the parts that moved; everyPart: also those that meet nothing, for the mass box.
    void UpdateLeafPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart = false);
    void UpdateCompoundPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart);
    void ApplyForces(ObjectRecord& record, Rigidbody& body, float dt);
    void ApplyBodySettings(ObjectRecord& record);
    void SweepBack(int object, const ContactEvents& events);

    SceneRecords& _records;
    btDiscreteDynamicsWorld& _world;
    JointSet& _joints;
};

}  // namespace plunge
