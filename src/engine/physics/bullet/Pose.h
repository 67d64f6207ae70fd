#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

class Transform;

// World position, rotation and scale of a transform, as its cached world placement gives them.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static Pose Of(const Transform& transform);
    bool operator==(const Pose& other) const = default;
};

}  // namespace plunge
