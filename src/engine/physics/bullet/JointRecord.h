#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <memory>

namespace plunge {

class HingeJoint;

struct JointRecord {
    HingeJoint* joint = nullptr;  // null: free slot
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;  // null until both bodies exist
    int bodyA = -1;
    int bodyB = -1;
    bool useSpring = false;
    float spring = 0.0f;  // per radian
    float damper = 0.0f;  // per radian per second
    float target = 0.0f;  // radians
};

}  // namespace plunge
