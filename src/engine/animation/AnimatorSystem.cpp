/*
 * Registers itself with a world on construction, so that the world can step it and others can find
 * its roster through the container; each step advances the roster's animators in joining order.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/world/World.h"

namespace plunge {

AnimatorSystem::AnimatorSystem(World& world) {
    world.AddSystem(*this);
    world.GetContainer().BindInstance<AnimatorSystem>(*this);
}

void AnimatorSystem::AnimateStep(float deltaTime) {
    for (Animator* animator : _animators->Members()) animator->Advance(deltaTime);
}

std::weak_ptr<ComponentRoster<Animator>> AnimatorSystem::RosterOf(World& world) {
    auto* system = world.GetContainer().TryResolve<AnimatorSystem>();
    if (system == nullptr) return {};
    return system->_animators;
}

}  // namespace plunge
