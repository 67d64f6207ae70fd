#pragma once

#include "engine/WorldSystem.h"

#include <memory>
#include <vector>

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
    int Count() const { return static_cast<int>(_animators->size()); }

    // Animator's side: the roster it joined (empty when the world has no AnimatorSystem).
    static std::weak_ptr<std::vector<Animator*>> Join(World& world, Animator& animator);
    static void Leave(std::vector<Animator*>& roster, Animator& animator);

private:
    // Shared with the animators, so one that outlives the system finds it gone.
    std::shared_ptr<std::vector<Animator*>> _animators = std::make_shared<std::vector<Animator*>>();
};

}  // namespace plunge
