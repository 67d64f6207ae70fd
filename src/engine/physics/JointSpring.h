#pragma once

namespace plunge {

// A spring toward a target angle. It pushes with at most spring * (angle off target) and drives
// the hinge toward the speed a spring-damper would reach; it is solved together with the joints
// and contacts, so a stiff spring stays stable at the fixed step.
struct JointSpring {
    float spring = 0.0f;          // per radian
    float damper = 0.0f;          // per radian per second
    float targetPosition = 0.0f;  // degrees from the pose at the joint's creation
};

}  // namespace plunge
