#include "engine/animation/AnimatorSystem.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"

#include <algorithm>

namespace plunge {

AnimatorSystem::AnimatorSystem(World& world) {
    world.AddSystem(*this);
    world.GetContainer().BindInstance<AnimatorSystem>(*this);
}

void AnimatorSystem::AnimateStep(float deltaTime) {
    for (Animator* animator : *_animators) animator->Advance(deltaTime);
}

std::weak_ptr<std::vector<Animator*>> AnimatorSystem::Join(World& world, Animator& animator) {
    auto* system = world.GetContainer().TryResolve<AnimatorSystem>();
    if (system == nullptr) return {};
    std::vector<Animator*>& roster = *system->_animators;
    if (std::find(roster.begin(), roster.end(), &animator) == roster.end()) roster.push_back(&animator);
    return system->_animators;
}

void AnimatorSystem::Leave(std::vector<Animator*>& roster, Animator& animator) {
    const auto found = std::find(roster.begin(), roster.end(), &animator);
    if (found != roster.end()) roster.erase(found);
}

}  // namespace plunge
