#pragma once

namespace plunge {

// Angle range of a hinge, in degrees from the pose at the joint's creation.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace plunge
