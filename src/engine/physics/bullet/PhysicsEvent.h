#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace plunge {

class Collider;
class Rigidbody;

// A trigger enter or exit or a contact begin found by a step, waiting to be delivered.
struct PhysicsEvent {
    enum class Kind { Enter, Exit, Contact, Cancelled };

    Kind kind = Kind::Enter;
    std::uint64_t key = 0;
    int slotA = -1;
    int slotB = -1;
    std::uint32_t generationA = 0;
    std::uint32_t generationB = 0;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // toward A
    glm::vec3 relativeVelocity{0.0f};  // A's minus B's
};

}  // namespace plunge
