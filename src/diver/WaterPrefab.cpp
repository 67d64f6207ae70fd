/*
 * Assembles the splash template and the two kinds of water from boxes on different physics layers.
 * Each water is a trigger object that carries its surface component and has its volumes and floor
 * as children, so they move with it. The goal pool is laid out from its water line, the splash
 * water from the centre of its box. The surface components are added last and receive the splash
 * that they will play.
 */
#include "diver/WaterPrefab.h"

#include "diver/GoalWaterSurface.h"
#include "diver/PhysicsLayers.h"
#include "diver/SplashWaterSurface.h"
#include "diver/WaterEnterParticle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace plunge {

namespace {

constexpr float kCubeSize = 0.25f;
constexpr float kCubeMass = 0.1f;
constexpr float kSurfaceThickness = 0.6f;
// The first-contact volume sits on the water, its top this high above it.
constexpr float kFirstContactHeight = 1.5f;
// The goal volume starts this far below the surface, so a part counts once under water.
constexpr float kGoalVolumeTop = -0.3f;
constexpr float kFloorThickness = 1.0f;
constexpr float kSplashFloorDepth = 4.0f;

// The position in desc is local to the parent; trigger chooses between a volume that reports
// entries and a solid box.
GameObject& AddBox(GameObject& parent, const char* name, int layer, const WaterBoxDesc& desc, bool trigger) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object.SetLayer(layer);
    object.GetTransform().SetLocalPosition(desc.position);
    object.AddComponent<BoxCollider>(desc.size).SetTrigger(trigger);
    return object;
}

// A mark has no collider: its transform is all that is used, and as a child it follows the parent.
GameObject& AddMark(GameObject& parent, const char* name, glm::vec3 position) {
    GameObject& mark = parent.GetScene().CreateObject(name, &parent.GetTransform());
    mark.GetTransform().SetLocalPosition(position);
    return mark;
}

}  // namespace

WaterEnterParticle& WaterPrefab::BuildSplash(Prefab& prefab) {
    std::vector<GameObject*> cubes;
    for (int i = 0; i < kCubeCount; ++i) {
        GameObject& cube = prefab.AddChild("Cube" + std::to_string(i));
        cube.SetLayer(PhysicsLayers::kSplashCube);
        cube.AddComponent<Rigidbody>().SetMass(kCubeMass);
        cube.AddComponent<BoxCollider>(glm::vec3(kCubeSize));
        cubes.push_back(&cube);
    }
    // The root's component keeps the list of cubes, and true makes them shrink after the
    // explosion.
    return prefab.Root().AddComponent<WaterEnterParticle>(std::move(cubes), true);
}

GoalWaterSurface& WaterPrefab::AddGoalWater(GameObject& parent, const GoalWaterDesc& desc, WaterEnterParticle& splash) {
    // Height is left at 0 so that each box below adds its own while all share the pool's x and z.
    const glm::vec3 footprint(desc.size.x, 0.0f, desc.size.y);
    GameObject& goal = AddBox(parent, "GoalWater", PhysicsLayers::kWater,
        {desc.position, footprint + glm::vec3(0.0f, kSurfaceThickness, 0.0f)}, true);
    // The object sits on the water line, so the box is lowered by half its thickness and spans 0
    // down to -0.6.
    goal.GetComponent<BoxCollider>()->SetCenter(glm::vec3(0.0f, -kSurfaceThickness * 0.5f, 0.0f));
    GameObject& minMark = AddMark(goal, "MinRoundPos", desc.minRoundPos);
    GameObject& maxMark = AddMark(goal, "MaxRoundPos", desc.maxRoundPos);
    // kGoalVolumeTop is negative and shortens the volume: depth 8 gives a height of 7.7 centred at
    // -4.15, which runs from -0.3 to -8. The depth must exceed 0.3 for any volume to remain.
    const float volumeHeight = desc.depth + kGoalVolumeTop;
    AddBox(goal, "GoalVolume", PhysicsLayers::kGoalVolume,
        {{0.0f, kGoalVolumeTop - volumeHeight * 0.5f, 0.0f}, footprint + glm::vec3(0.0f, volumeHeight, 0.0f)}, true);
    AddFirstContactVolume(goal, {{0.0f, kFirstContactHeight * 0.5f, 0.0f}, footprint + glm::vec3(0.0f, kFirstContactHeight, 0.0f)});
    // The slab hangs below the pool, so its top is the pool's floor: at depth 8 its centre is -8.5
    // and its top -8.
    AddScenery(goal, {{0.0f, -desc.depth - kFloorThickness * 0.5f, 0.0f}, footprint + glm::vec3(0.0f, kFloorThickness, 0.0f)})
        .name = "PoolFloor";
    return goal.AddComponent<GoalWaterSurface>(splash, minMark.GetTransform(), maxMark.GetTransform());
}

SplashWaterSurface& WaterPrefab::AddSplashWater(GameObject& parent, const WaterBoxDesc& desc, WaterEnterParticle& splash) {
    GameObject& water = AddBox(parent, "SplashWater", PhysicsLayers::kWater, desc, true);
    const glm::vec3 footprint(desc.size.x, 0.0f, desc.size.z);
    // The surface is half the box height above the object's origin: with height 1 it is at 0.5,
    // and the first-contact volume runs from 0.5 to 2.
    const float top = desc.size.y * 0.5f;
    AddFirstContactVolume(water, {{0.0f, top + kFirstContactHeight * 0.5f, 0.0f}, footprint + glm::vec3(0.0f, kFirstContactHeight, 0.0f)});
    AddScenery(water, {{0.0f, -top - kSplashFloorDepth, 0.0f}, footprint + glm::vec3(0.0f, kFloorThickness, 0.0f)}).name =
        "SplashFloor";
    return water.AddComponent<SplashWaterSurface>(splash);
}

GameObject& WaterPrefab::AddFirstContactVolume(GameObject& parent, const WaterBoxDesc& desc) {
    return AddBox(parent, "FirstContact", PhysicsLayers::kFirstContact, desc, true);
}

GameObject& WaterPrefab::AddScenery(GameObject& parent, const WaterBoxDesc& desc) {
    return AddBox(parent, "Scenery", PhysicsLayers::kScenery, desc, false);
}

}  // namespace plunge
