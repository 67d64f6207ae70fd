#pragma once

#include <glm/glm.hpp>

namespace plunge {

// What a Rigidbody was asked since the last fixed step: applied at the next one and cleared.
// Set velocities are the body's own Velocity() and AngularVelocity(); only the flags are here.
struct PendingMotion {
    bool Any() const {
        return velocitySet || angularVelocitySet || acceleration != glm::vec3(0.0f) || velocityChange != glm::vec3(0.0f) ||
               torque != glm::vec3(0.0f) || angularImpulse != glm::vec3(0.0f) || angularAcceleration != glm::vec3(0.0f) ||
               angularVelocityChange != glm::vec3(0.0f);
    }
    void Clear() { *this = PendingMotion{}; }

    bool velocitySet = false;
    bool angularVelocitySet = false;
    glm::vec3 acceleration{0.0f};
    glm::vec3 velocityChange{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 angularImpulse{0.0f};
    glm::vec3 angularAcceleration{0.0f};
    glm::vec3 angularVelocityChange{0.0f};
};

}  // namespace plunge
