#pragma once

namespace plunge {

// A spring toward a target angle: torque = spring * (target - angle) - damper * angular speed.
struct JointSpring {
    float spring = 0.0f;          // per radian
    float damper = 0.0f;          // per radian per second
    float targetPosition = 0.0f;  // degrees from the pose at the joint's creation
};

}  // namespace plunge
