/*
 * Builds a small playable world in code, so that diver tests run the real game flow without
 * loading assets. The constructor fills the prefabs, lays out one stage, adds services, camera and
 * UI, connects them through `GameFlowLinks` and `GameManager`, binds them in the world's container
 * and boots last. A test then calls `StartAttempt`, steps the world and reads the results from
 * components or from recorded trace events. Scene components are held as plain pointers, while the
 * managers and prefabs are members whose declaration order matters.
 */
#pragma once

#include "app/GameFlowLinks.h"
#include "camera/MainCam.h"
#include "camera/MainCamBuilder.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/ResourceManager.h"
#include "diver/BoardPrefab.h"
#include "diver/DiverPrefab.h"
#include "diver/PhysicsLayers.h"
#include "diver/WaterEnterParticle.h"
#include "diver/WaterPrefab.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/AudioHandler.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "services/VibrationsHandler.h"
#include "stages/CommonUI.h"
#include "stages/Map.h"
#include "stages/MapProgressUI.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/RigBase.h"
#include "ui/ingame/InGamePrefabs.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/InGameUIBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace plunge::test {

// One stage with the real board, diver, goal water, game flow, camera, in-game layer and
// service hub: a launch from the stand point lands in the goal at mid power.
class DiverRig : public RigBase {
public:
    static constexpr glm::vec3 kBoardParent{0.0f, 10.0f, 0.0f};
    // Shares its x of -3 with the stand point, so a dive straight along z stays in line with the
    // goal.
    static constexpr glm::vec3 kGoalPosition{-3.0f, 0.0f, 15.0f};

    DiverRig() : RigBase(nullptr) {
        // Tests lean on these numbers: the accuracy checks use 40 for `angleChecker`, and the
        // launch checks multiply by `jumpForce`.
        settings.rollingTorque = 8.0f;
        settings.upForce = 1.2f;
        settings.jumpForce = 14.0f;
        settings.angleChecker = 40.0f;
        PhysicsLayers::Apply(physics);
        BoardPrefab::Build(boardPrefab);
        DiverPrefab::Build(diverPrefab);
        // Must run before `BuildStage`, which takes the `WaterEnterParticle` from this prefab's
        // root and dereferences it.
        WaterPrefab::BuildSplash(splashPrefab);
        resourceSettings.divingBoardPrefab = &boardPrefab;
        resourceSettings.playerPrefab = &diverPrefab;
        // One empty prefab fills the success, jump and gauge slots: each holds a real object to
        // copy, with no effect content of its own.
        resourceSettings.successParticlePrefab = &emptyPrefab;
        resourceSettings.jumpParticle = &emptyPrefab;
        resourceSettings.gaugeParticle = &emptyPrefab;
        resourceSettings.flipImagePrefab = &flipImagePrefab;
        resourceSettings.amazingParticle = &amazingPrefab;
        // Sets `stageManager`, which the links below and `Bind` both use, so it has to come before
        // them.
        BuildStage();
        Scene& scene = world.GetScene();
        GameObject& services = scene.CreateObject("Services");
        hub = &services.AddComponent<ThirdPartyManager>();
        mediation = &services.AddComponent<MaxMediation>();
        audio = &services.AddComponent<AudioHandler>(source);
        vibrations = &services.AddComponent<VibrationsHandler>();
        Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
        BuildCommonUI(canvas);
        mainCam = &MainCamBuilder::Build(scene);
        inGameUI = &InGameUIBuilder::Build(canvas);
        // The links only receive pointers, so the stage, hub, camera and UI above must already
        // have been built.
        GameFlowLinks::Collaborators links;
        links.stageManager = stageManager;
        links.resourceManager = &resourceManager;
        links.mainCam = mainCam;
        links.thirdPartyManager = hub;
        links.inGameUI = inGameUI;
        flowLinks = std::make_unique<GameFlowLinks>(links);
        GameManager::Collaborators collaborators;
        collaborators.dataManager = &dataManager;
        // The same `flowLinks` object serves as both the scene and the feedback side of the game
        // manager, and so must outlive it.
        collaborators.scene = flowLinks.get();
        collaborators.resourceManager = &resourceManager;
        collaborators.feedback = flowLinks.get();
        collaborators.trace = &world.GetTrace();
        gameManager = std::make_unique<GameManager>(collaborators);
        // Binding dereferences the game manager and the scene components, so it has to follow
        // their creation. Booting comes after it, when the container is complete.
        Bind();
        world.Boot();
    }
    // Runs while every member is still alive. Only afterwards do the managers and prefabs go, in
    // reverse order of declaration, and the inherited world last of all.
    ~DiverRig() { world.Shutdown(); }
    // A copy would keep pointers into the first rig's scene and members.
    DiverRig(const DiverRig&) = delete;
    DiverRig& operator=(const DiverRig&) = delete;

    // Lobby, then InGame: an idle diver on the stand point with the attempt open.
    Player& StartAttempt() {
        // The game goes through the lobby on every call, and the active player is fetched only
        // once InGame has been entered.
        gameManager->gameStateSubject.OnNext(GameStates::Lobby);
        gameManager->gameStateSubject.OnNext(GameStates::InGame);
        return *gameManager->ActivePlayer();
    }
    // Dereferences the active player without a check, so call it only after an attempt has been
    // started.
    Player& Diver() const { return *gameManager->ActivePlayer(); }
    float Seconds() { return static_cast<float>(world.GetTime().Seconds()); }

    // Counts the recorded `haptic` events whose `kind` field equals the given text; with none
    // recorded it returns 0.
    int HapticCount(const std::string& kind) const {
        int count = 0;
        for (const TraceEvent& event : Events("haptic")) count += event.fields["kind"] == TraceValue(kind) ? 1 : 0;
        return count;
    }
    // Collects the `value` of each `player_state` event in the order the trace holds them, repeats
    // included.
    std::vector<std::string> PlayerStatesSeen() const {
        std::vector<std::string> values;
        for (const TraceEvent& event : Events("player_state")) values.push_back(event.fields["value"].Text());
        return values;
    }

    // Keep the declaration order from here on. Members initialise from top to bottom, and later
    // ones are built from earlier ones: `gameSettings` from `settings`, `dataManager` from
    // `gameSettings`, `resourceManager` from `resourceSettings`.
    PhysicsWorld physics{world};
    AnimatorSystem animators{world};
    ParticleSystemsStep particles{world};
    GameSettings::Settings settings;
    GameSettings gameSettings{settings};
    DataManager dataManager{gameSettings, *store, nullptr};
    // These prefabs start with just a name. The constructor fills the board, diver and splash,
    // while `emptyPrefab` stays bare.
    Prefab boardPrefab{world.GetScene(), "DivingBoard"};
    Prefab diverPrefab{world.GetScene(), "Diver"};
    Prefab splashPrefab{world.GetScene(), "Splash"};
    Prefab emptyPrefab{world.GetScene(), "Empty"};
    Prefab flipImagePrefab = InGamePrefabs::FlipImage(world.GetScene());
    Prefab amazingPrefab = InGamePrefabs::AmazingParticle(world.GetScene());
    ResourceManager::Settings resourceSettings;
    ResourceManager resourceManager{resourceSettings, world.GetContainer()};
    AudioHandler::Settings audioSettings;
    MainCam::Settings cameraSettings;
    // Held by pointer because both can be made only in the constructor body, after the scene
    // objects they refer to. `flowLinks` stands first so that it is destroyed after `gameManager`,
    // which points to it.
    std::unique_ptr<GameFlowLinks> flowLinks;
    std::unique_ptr<GameManager> gameManager;
    // The pointers from here down own nothing: they refer to objects and components that live in
    // the world's scene.
    StageManager* stageManager = nullptr;
    Stage* stage = nullptr;
    GameObject* standPoint = nullptr;
    ThirdPartyManager* hub = nullptr;
    MaxMediation* mediation = nullptr;
    AudioHandler* audio = nullptr;
    VibrationsHandler* vibrations = nullptr;
    CommonUI* commonUI = nullptr;
    MainCam* mainCam = nullptr;
    InGameUI* inGameUI = nullptr;

private:
    // Nests the objects as Stages, Map0, Stage0, with the board parent and the stand point below
    // the stage.
    void BuildStage() {
        Scene& scene = world.GetScene();
        GameObject& stages = scene.CreateObject("Stages");
        stageManager = &stages.AddComponent<StageManager>();
        GameObject& mapObject = scene.CreateObject("Map0", &stages.GetTransform());
        Map& map = mapObject.AddComponent<Map>(0, -9.81f);
        stageManager->SetMapList({&map});
        GameObject& stageObject = scene.CreateObject("Stage0", &mapObject.GetTransform());
        GameObject& boardParent = scene.CreateObject("BoardParent", &stageObject.GetTransform());
        boardParent.GetTransform().SetPosition(kBoardParent);
        standPoint = &scene.CreateObject("StandPoint", &stageObject.GetTransform());
        // Comes to (-3, 13, 0): 13 above the goal and 15 short of it along z.
        standPoint->GetTransform().SetPosition(kBoardParent + glm::vec3(-3.0f, 3.0f, 0.0f));
        GoalWaterDesc goal;
        goal.position = kGoalPosition;
        WaterPrefab::AddGoalWater(stageObject, goal, *splashPrefab.Root().GetComponent<WaterEnterParticle>());
        stage = &stageObject.AddComponent<Stage>();
        stage->map = &map;
        stage->standPoint = &standPoint->GetTransform();
        stage->boardParent = &boardParent.GetTransform();
        // Whatever misses the pool lands here.
        WaterPrefab::AddScenery(stageObject, {{0.0f, -20.0f, 0.0f}, {200.0f, 1.0f, 200.0f}});
    }

    // The lobby's boxes are not needed: a bare progress bar for the lobby entries.
    void BuildCommonUI(Canvas& canvas) {
        RectTransform& root = UiFactory::CreateElement(canvas.Rect(), "Common");
        commonUI = &root.GetGameObject().AddComponent<CommonUI>();
        RectTransform& bar = UiFactory::CreateElement(root, "Progress");
        MapProgressUI& progress = bar.GetGameObject().AddComponent<MapProgressUI>();
        Text& label = UiFactory::CreateElement(bar, "Stage").GetGameObject().AddComponent<Text>();
        progress.Setup(label, UiFactory::CreateElement(bar, "Gauge"), UiFactory::CreateElement(bar, "Medal"));
        // The empty list and the null stand where the boxes would go; only the progress bar is
        // real.
        commonUI->Setup({}, nullptr, progress);
    }

    // Needs the constructor's pointers to be set, since each one is dereferenced here.
    void Bind() {
        Container& c = world.GetContainer();
        c.BindInstance(*gameManager);
        c.BindInstance(gameSettings);
        c.BindInstance(resourceManager);
        c.BindInstance(dataManager);
        // One object is bound under two types, so a request for `DiveStages` gets this same stage
        // manager. The camera and in-game UI bindings work the same way.
        c.BindInstance<StageManager, DiveStages>(*stageManager);
        c.BindInstance(*commonUI);
        c.BindInstance<MainCam, DiverCamera>(*mainCam);
        c.BindInstance<InGameUI, CrashReaction, EntryReactions>(*inGameUI);
        c.BindValue(cameraSettings);
        BindBackends();
        c.BindInstance(audioSettings);
        c.BindInstance(*hub);
        c.BindInstance(*mediation);
        c.BindInstance(*audio);
        c.BindInstance(*vibrations);
        c.BindInstance(playOptions);
    }
};

}  // namespace plunge::test
