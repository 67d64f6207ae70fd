#pragma once

#include "engine/animation/ComponentRoster.h"
#include "engine/world/WorldSystem.h"

#include <glm/glm.hpp>
#include <memory>

namespace plunge {

class ParticleSystem;
class World;

// Simulates every enabled ParticleSystem on an active object in the animation step of the
// frame, with the scaled frame time, in the order they were enabled. Joins `world`'s frame order
// and its container when made, so it must exist before the systems wake (before World::Boot) and
// outlive every frame of that world.
class ParticleSystemsStep final : public WorldSystem {
public:
    explicit ParticleSystemsStep(World& world);
    ParticleSystemsStep(const ParticleSystemsStep&) = delete;
    ParticleSystemsStep& operator=(const ParticleSystemsStep&) = delete;

    // World gravity that gravityModifier scales; keep it in step with the physics world's.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    void AnimateStep(float deltaTime) override;
    int Count() const { return static_cast<int>(_systems->Members().size()); }

    // The roster of `world`'s step, empty when it has none.
    static std::weak_ptr<ComponentRoster<ParticleSystem>> RosterOf(World& world);

private:
    std::shared_ptr<ComponentRoster<ParticleSystem>> _systems = std::make_shared<ComponentRoster<ParticleSystem>>();
};

}  // namespace plunge
