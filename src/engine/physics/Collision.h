#pragma once

#include <glm/glm.hpp>

namespace plunge {

class Collider;
class GameObject;
class Rigidbody;

// One solid contact as seen by the receiving side: `collider` is the other one.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiver's collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null when it is static
    glm::vec3 point{0.0f};             // world contact point
    glm::vec3 normal{0.0f};            // world normal, from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's

    GameObject& GetGameObject() const;
};

}  // namespace plunge
