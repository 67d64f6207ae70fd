#pragma once

#include "engine/animation/ComponentRoster.h"
#include "engine/world/WorldSystem.h"

#include <memory>

namespace plunge {

class Animator;
class World;

// Steps every enabled Animator on an active object in the animation step of the frame, with the
// scaled frame time, in the order they were enabled. Joins `world`'s frame order and its
// container when made, so it must exist before the animators wake (before World::Boot) and
// outlive every frame of that world.
class AnimatorSystem final : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void AnimateStep(float deltaTime) override;
    int Count() const { return static_cast<int>(_animators->Members().size()); }

    // The roster of `world`'s system, empty when it has none.
    static std::weak_ptr<ComponentRoster<Animator>> RosterOf(World& world);

private:
    std::shared_ptr<ComponentRoster<Animator>> _animators = std::make_shared<ComponentRoster<Animator>>();
};

}  // namespace plunge
