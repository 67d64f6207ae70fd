#pragma once

#include <glm/glm.hpp>

namespace plunge {

class GameObject;
class GoalWaterSurface;
class Prefab;
class SplashWaterSurface;
class WaterEnterParticle;

// The goal pool of a stage, in the stage's space.
struct GoalWaterDesc {
    glm::vec3 position{0.0f};      // centre of the water surface
    glm::vec3 minRoundPos{-3.0f, 0.0f, 0.0f};  // ring marks, relative to `position`
    glm::vec3 maxRoundPos{3.0f, 0.0f, 0.0f};
    glm::vec2 size{10.0f, 10.0f};  // the pool's water, x by z
    float depth = 8.0f;
};

// A box volume in its parent's space.
struct WaterBoxDesc {
    glm::vec3 position{0.0f};
    glm::vec3 size{10.0f, 1.0f, 10.0f};
};

// Builders of the water and its volumes; the scene builder places them under a stage.
class WaterPrefab {
public:
    static constexpr int kCubeCount = 16;

    // The splash template: physical cubes on a layer that touches nothing.
    static WaterEnterParticle& BuildSplash(Prefab& prefab);
    // The scoring surface, its ring marks, the layer-12 goal volume, a first-contact volume
    // just above the water and a solid pool floor.
    static GoalWaterSurface& AddGoalWater(GameObject& parent, const GoalWaterDesc& desc, WaterEnterParticle& splash);
    // Water outside the goal: the splash trigger, a first-contact volume and a solid floor.
    static SplashWaterSurface& AddSplashWater(GameObject& parent, const WaterBoxDesc& desc, WaterEnterParticle& splash);
    static GameObject& AddFirstContactVolume(GameObject& parent, const WaterBoxDesc& desc);
    // A solid box a bad dive can hit (pool edge, platform).
    static GameObject& AddScenery(GameObject& parent, const WaterBoxDesc& desc);
};

}  // namespace plunge
