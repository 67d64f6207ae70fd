#pragma once

#include <memory>

namespace plunge {

class AnimatorController;
class Prefab;

// Builds the diver asset: root with Player; body with PlayerDisplay, rigid body, main sphere,
// standing capsule and foot colliders, RagDollHandler; head, torso, arms and legs each with a
// collider and a CollisionChecker; push-down particle, shadow and fire effect.
class DiverPrefab {
public:
    static constexpr int kDanceCount = 3;
    // Light against the board segments, so the sprung board barely sags under the diver; the
    // launch and the roll ignore the mass.
    static constexpr float kMass = 0.1f;

    // Fills an empty prefab.
    static void Build(Prefab& prefab);
    // "PlayerState" and "FlipCount" integers, the "dance_" idle states and the pose per state.
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace plunge
