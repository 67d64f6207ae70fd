#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace plunge {

struct Vec3Key {
    float time = 0.0f;  // seconds from the state's start
    glm::vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;  // seconds from the state's start
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

// The local placement of one object under the animator, keyed over a state's time. An empty
// channel leaves that part of the transform alone. Keys are sorted by time; between keys the
// value is interpolated (linear, rotations spherical), outside them it holds the end key.
struct PoseTrack {
    std::string path;  // "Body/Arm" below the animator's object; empty: the object itself
    std::vector<Vec3Key> position;
    std::vector<RotationKey> rotation;
    std::vector<Vec3Key> scale;

    glm::vec3 SamplePosition(float time) const;
    glm::quat SampleRotation(float time) const;
    glm::vec3 SampleScale(float time) const;
};

}  // namespace plunge
