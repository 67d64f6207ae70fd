#pragma once

#include "engine/world/WorldSystem.h"

#include <glm/glm.hpp>
#include <memory>

namespace plunge {

class PhysicsBackend;
class World;

// The physics of one World, on the linked PhysicsBackend (Bullet). Joins the world's frame order and its container on
// construction; components (Rigidbody, colliders, joints) find it when they wake. Each fixed
// step applies pending forces, steps exactly one fixed step, writes simulated poses back to
// transforms, then delivers trigger enter/exit and contact begin per collider pair to
// PhysicsListener components. Make it before the world boots (components register when they
// wake) and destroy it before its World.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `world`, or null when it has none.
    static PhysicsWorld* Of(World& world);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    // Symmetric; takes effect at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    void FixedStep(float fixedDeltaTime) override;

    PhysicsBackend& Backend() { return *_backend; }

private:
    World& _world;
    std::unique_ptr<PhysicsBackend> _backend;
};

}  // namespace plunge
