/*
 * Steps the particle systems in one roster, passing each the same delta time and gravity; the
 * constructor registers with the World's container, through which RosterOf finds the roster again.
 */
#include "engine/particles/ParticleSystemsStep.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/world/World.h"

namespace plunge {

ParticleSystemsStep::ParticleSystemsStep(World& world) {
    world.AddSystem(*this);
    world.GetContainer().BindInstance<ParticleSystemsStep>(*this);
}

void ParticleSystemsStep::AnimateStep(float deltaTime) {
    for (ParticleSystem* system : _systems->Members()) system->Simulate(deltaTime, gravity);
}

std::weak_ptr<ComponentRoster<ParticleSystem>> ParticleSystemsStep::RosterOf(World& world) {
    auto* step = world.GetContainer().TryResolve<ParticleSystemsStep>();
    // The empty weak pointer tells the caller there is no roster to join.
    if (step == nullptr) return {};
    return step->_systems;
}

}  // namespace plunge
