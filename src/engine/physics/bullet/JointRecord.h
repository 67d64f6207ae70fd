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
    bool useSpring = false;  // the joint's spring is read at each step, so it may be retuned
};

}  // namespace plunge
