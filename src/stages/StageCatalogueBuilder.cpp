/*
 * Turns loaded catalogue data into scene objects: a map object per entry, its stages below it, and
 * the points, volumes and water of each stage below that. BuildStage creates the children first
 * and then adds the Stage that refers to them. Build links stages to their maps in a second pass
 * and finally hands the map list to the StageManager. The stage's goal and board are not set here;
 * Stage::ActivateStage fills them in.
 */
#include "stages/StageCatalogueBuilder.h"

#include "diver/GoalWaterSurface.h"
#include "diver/PhysicsLayers.h"
#include "diver/SplashWaterSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "stages/Map.h"
#include "stages/Scenery.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace plunge {

namespace {

// The box centre becomes the object's local position, so the collider surrounds the object's
// origin unless the caller shifts it.
GameObject& AddBox(GameObject& parent, const std::string& name, const BoxData& box, int layer, bool trigger) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(box.center);
    object.SetLayer(layer);
    BoxCollider& collider = object.AddComponent<BoxCollider>(box.size);
    collider.SetTrigger(trigger);
    return object;
}

Transform& AddPoint(GameObject& parent, const std::string& name, glm::vec3 position) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(position);
    return object.GetTransform();
}

}  // namespace

void StageCatalogueBuilder::Build(StageManager& stageManager, const StageCatalogueData& data, WaterEnterParticle& splash) {
    GameObject& root = stageManager.GetGameObject();
    std::vector<Map*> maps;
    for (const MapData& mapData : data.maps) {
        GameObject& mapObject = root.GetScene().CreateObject("Map" + std::to_string(mapData.idx), &root.GetTransform());
        for (const StageData& stage : mapData.stages) BuildStage(mapObject, stage, splash);
        // Added last, so it wakes with its stages already below it.
        maps.push_back(&mapObject.AddComponent<Map>(mapData.idx, mapData.gravity));
    }
    // A Map does not exist until its stages are built, so the pointers back to it are filled in
    // here. They must be set before a stage is activated, which reads its gravity through them.
    for (Map* map : maps) {
        for (Stage* stage : map->GetGameObject().GetComponentsInChildren<Stage>(true)) stage->map = map;
    }
    stageManager.SetMapList(std::move(maps));
}

void StageCatalogueBuilder::BuildStage(GameObject& mapObject, const StageData& data, WaterEnterParticle& splash) {
    Scene& scene = mapObject.GetScene();
    GameObject& object = scene.CreateObject("Stage" + std::to_string(data.key), &mapObject.GetTransform());
    Transform& standPoint = AddPoint(object, "StandPoint", data.standPoint);
    standPoint.SetLocalRotation(glm::angleAxis(glm::radians(data.standYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    Transform& boardParent = AddPoint(object, "BoardParent", data.boardParent);
    // The board runs along its parent's forward: turned with the diver, it lies under his feet.
    boardParent.SetLocalRotation(standPoint.LocalRotation());

    const BoxData& water = data.goal.water;
    // The goal object sits at the middle of the water's surface; its box hangs below.
    GameObject& goalObject = AddBox(object, "Goal", {water.center, water.size}, kGoalLayer, true);
    // Shifted down by half the depth: a pool 4 m deep spans from 0 to -4 below the surface.
    goalObject.GetComponent<BoxCollider>()->SetCenter({0.0f, -water.size.y * 0.5f, 0.0f});
    // The marks are children of the goal object while the data gives them in the stage's frame, so
    // the water's centre is subtracted. A mark at x = 4 in water centred at x = 6 gets local x =
    // -2.
    Transform& minMark = AddPoint(goalObject, "MinRoundPos", data.goal.minRoundPos - water.center);
    Transform& maxMark = AddPoint(goalObject, "MaxRoundPos", data.goal.maxRoundPos - water.center);
    goalObject.AddComponent<GoalWaterSurface>(splash, minMark, maxMark);

    for (std::size_t i = 0; i < data.firstContact.size(); ++i) {
        AddBox(object, "FirstContact" + std::to_string(i), data.firstContact[i], kFirstContactLayer, true);
    }
    for (std::size_t i = 0; i < data.scenery.size(); ++i) {
        const SceneryData& scenery = data.scenery[i];
        GameObject& solid = AddBox(object, "Scenery" + std::to_string(i), scenery.box, PhysicsLayers::kScenery, false);
        // Plain solids get no Scenery component, so code looking for one must accept that it may
        // be absent.
        if (scenery.kind != SceneryKinds::Plain) solid.AddComponent<Scenery>(scenery.kind);
    }
    for (std::size_t i = 0; i < data.splash.size(); ++i) {
        const BoxData& splashWater = data.splash[i];
        GameObject& waterObject = AddBox(object, "Splash" + std::to_string(i), splashWater, PhysicsLayers::kWater, true);
        // Hung below its surface in the same way as the goal's water.
        waterObject.GetComponent<BoxCollider>()->SetCenter({0.0f, -splashWater.size.y * 0.5f, 0.0f});
        waterObject.AddComponent<SplashWaterSurface>(splash);
    }

    Stage& stage = object.AddComponent<Stage>();
    stage.key = data.key;
    stage.standPoint = &standPoint;
    stage.boardParent = &boardParent;
    stage.SetIsChallenge(data.challenge);
    // Keeps the data's order, which later becomes each mission's box index. Only type and target
    // are copied; index and results are set by Mission::Initialize on activation.
    for (const MissionData& mission : data.missions) {
        Mission entry;
        entry.mission = mission.type;
        entry.score = mission.target;
        stage.missions.push_back(entry);
    }
}

}  // namespace plunge
