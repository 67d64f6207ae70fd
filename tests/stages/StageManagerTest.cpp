/*
 * Checks what preparing a stage by its key does to the world: which stage and map are shown, which
 * gravity is in force, where the diving board stands, and what is stored and traced. The fixture
 * builds a catalogue of ten stages, binds the collaborators and boots the world; the tests then
 * call PrepareStage and read the outcome from the stage manager, the preference store, the physics
 * world or the trace. Several tests prepare twice in a row, because what the first call leaves
 * behind must not leak into the second.
 */
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/ResourceManager.h"
#include "diver/DivingBoard.h"
#include "diver/WaterEnterParticle.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Prefab.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"
#include "stages/CommonUI.h"
#include "stages/Map.h"
#include "stages/Stage.h"
#include "stages/StageCatalogueBuilder.h"
#include "stages/StageManager.h"
#include "ui/ingame/InGameUI.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// The goal's minimum and maximum points lie 1.5 either side of x = 10 (8.5 and 11.5), so the
// predicted entry percents have a clear order. Change these positions together with the band and
// board tests, which repeat them as literals.
StageData MakeStage(int key, bool challenge = false) {
    StageData stage;
    stage.key = key;
    stage.standPoint = {0.0f, 8.0f, 0.0f};
    stage.standYaw = 90.0f;
    stage.boardParent = {3.0f, 5.0f, 0.0f};
    stage.challenge = challenge;
    stage.goal.water = {{10.0f, 0.0f, 0.0f}, {5.0f, 2.0f, 5.0f}};
    stage.goal.minRoundPos = {8.5f, 0.0f, 0.0f};
    stage.goal.maxRoundPos = {11.5f, 0.0f, 0.0f};
    stage.missions = {{MissionTypes::Flip, 1}};
    return stage;
}

// Collaborators that preparation never calls: bound, never set up.
class IdleInGameUI : public InGameUI {
public:
    IdleInGameUI() : InGameUI(Elements{}) {}
    // The empty override keeps the base class's own Initialize from running on the empty Elements
    // passed above.
    void Initialize() override {}
};

class IdleThirdPartyManager : public ThirdPartyManager {
public:
    void Initialize() override {}
};

// Two maps (keys 0..4 under -9 m/s², 5..9 under -4.5 m/s²) built as the scene builds them,
// with the game flow's stage-facing collaborators; services that preparation never calls are
// bound unwoken.
class StageManagerTest : public testing::Test {
protected:
    // The members below are already constructed when this body runs, so it only fills them in and
    // connects them. The two forces set first are the 1 and 20 that the band test hands to
    // Stage::EndPercent.
    StageManagerTest() {
        record.upForce = 1.0f;
        record.jumpForce = 20.0f;
        GameObject& boardRoot = boardPrefab.Root();
        GameObject& meterObject = boardPrefab.AddChild("Meter");
        DivingBoard::Parts parts;
        parts.animator = &boardRoot.AddComponent<Animator>();
        parts.meter = &meterObject.AddComponent<TextLabel>();
        boardRoot.AddComponent<DivingBoard>().SetParts(parts);
        resourceSettings.divingBoardPrefab = &boardPrefab;

        GameObject& managerObject = world.GetScene().CreateObject("Stages");
        stageManager = &managerObject.AddComponent<StageManager>();
        StageCatalogueData data;
        for (int m = 0; m < 2; ++m) {
            MapData map{m, m == 0 ? -9.0f : -4.5f, {}};
            // Keys run on across the maps: m = 1 and s = 2 give key 7. The last stage of each map,
            // keys 4 and 9, is the challenge stage.
            for (int s = 0; s < 5; ++s) map.stages.push_back(MakeStage(m * 5 + s, s == 4));
            data.maps.push_back(map);
        }
        StageCatalogueBuilder::Build(*stageManager, data, splash);

        Container& container = world.GetContainer();
        container.BindInstance<GameSettings>(settings);
        container.BindInstance<DataManager>(dataManager);
        container.BindInstance<ResourceManager>(resources);
        container.BindInstance<GameManager>(gameManager);
        container.BindInstance<StageManager, DiveStages>(*stageManager);
        container.BindInstance<InGameUI, EntryReactions>(inGameUI);
        container.BindInstance<ThirdPartyManager>(thirdPartyManager);
        CommonUI& common = world.GetScene().CreateObject("Common").AddComponent<CommonUI>();
        container.BindInstance<CommonUI>(common);
        // Booting comes last, when the catalogue is built and every binding above is in place.
        world.Boot();
    }
    // The services below are bound by reference: dispose them while they live.
    ~StageManagerTest() override { world.Shutdown(); }

    // Declared before the world and so destroyed after it: a trace listener may write here for as
    // long as the world exists.
    std::vector<TraceEvent> events;
    // Declared ahead of the physics, the prefabs and the resource manager, which take the world,
    // its scene or its container when constructed. Members are destroyed in reverse order, so
    // those go before the world does.
    World world;
    PhysicsWorld physics{world};
    Prefab boardPrefab{world.GetScene(), "DivingBoard"};
    // On an object, as the game's is: a surface keeps copies of it ready.
    Prefab splashPrefab{world.GetScene(), "Splash"};
    // A reference to the component on the prefab's root, so splashPrefab has to be declared first.
    WaterEnterParticle& splash = splashPrefab.Root().AddComponent<WaterEnterParticle>();
    IdleInGameUI inGameUI;
    IdleThirdPartyManager thirdPartyManager;
    GameSettings::Settings record;
    GameSettings settings{record};
    MemoryPreferenceStore store;
    DataManager dataManager{settings, store, nullptr};
    ResourceManager::Settings resourceSettings;
    ResourceManager resources{resourceSettings, world.GetContainer()};
    // Null until the constructor body adds the component to a scene object.
    StageManager* stageManager = nullptr;
    GameManager gameManager{GameManager::Collaborators{&dataManager, nullptr, &resources}};

    // Uses the key as a position, which holds only because the fixture numbers its stages 0 to 9
    // in catalogue order. It does no range check, so don't pass the unknown keys here.
    Stage& StageKeyed(int key) { return *stageManager->Stages()[static_cast<std::size_t>(key)]; }
    // Asks for activity in the hierarchy, so a stage that is switched on under a hidden map is not
    // listed. One key in the result therefore vouches for the stage and its map together.
    std::vector<int> Shown() {
        std::vector<int> keys;
        for (Stage* stage : stageManager->Stages()) {
            if (stage->GetGameObject().ActiveInHierarchy()) keys.push_back(stage->key);
        }
        return keys;
    }
};

TEST_F(StageManagerTest, SetUpHidesEveryStageAndMap) {
    EXPECT_EQ(stageManager->StageCount(), 10);
    EXPECT_EQ(stageManager->ActiveStage(), nullptr);
    for (Map* map : stageManager->MapList()) EXPECT_FALSE(map->GetGameObject().ActiveSelf());
    // ActiveSelf and not ActiveInHierarchy: each stage must be off itself, not just hidden by its
    // map.
    for (Stage* stage : stageManager->Stages()) EXPECT_FALSE(stage->GetGameObject().ActiveSelf());
    EXPECT_EQ(stageManager->MapList()[1]->StageCount(), 5);
}

TEST_F(StageManagerTest, PreparesTheKeyedStageWithItsMapOnly) {
    // Key 7 is in the second map (5 to 9), so map 0 must stay off and map 1 come on.
    stageManager->PrepareStage(7);
    EXPECT_EQ(stageManager->ActiveStage(), &StageKeyed(7));
    EXPECT_EQ(Shown(), std::vector<int>{7});
    EXPECT_FALSE(stageManager->MapList()[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(stageManager->MapList()[1]->GetGameObject().ActiveSelf());
    // Preparing a valid key leaves the store alone; the fallback in the next test is what writes
    // to it.
    EXPECT_FALSE(store.HasKey("currentStage"));
}

TEST_F(StageManagerTest, UnknownKeyFallsBackToTheFirstStageAndStoresZero) {
    // 10 is one past the last key, 9. It is made the current stage first, so that the zero
    // expected below has a different value to replace.
    dataManager.SetCurrentStage(10);
    stageManager->PrepareStage(10);
    EXPECT_EQ(stageManager->ActiveStage(), &StageKeyed(0));
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(store.GetInt("currentStage"), 0);
}

TEST_F(StageManagerTest, AnIndexOutsideTheCatalogueIsSaidInOneLogLineBeforeTheFirstStagePlays) {
    std::vector<std::string> logs;
    // Log messages and stage events go into one list, which is what lets the test check that the
    // message comes before the stage.
    world.GetTrace().AddListener([&logs](const TraceEvent& e) {
        if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        if (e.kind == "stage") logs.push_back("stage " + std::to_string(e.fields["key"].Integer()));
    });
    for (const int key : {99, -1}) {
        logs.clear();
        dataManager.SetCurrentStage(key);
        stageManager->PrepareStage(key);
        EXPECT_EQ(stageManager->ActiveStage(), &StageKeyed(0));
        EXPECT_EQ(store.GetInt("currentStage"), 0);
        // Stops the test before the indexing below could read past the end, and prints the key
        // that failed.
        ASSERT_EQ(logs.size(), 2u) << key;
        // The range ends at 10 although the last key is 9, since the index just after the last
        // stage is accepted too.
        EXPECT_EQ(logs[0], "prefs: 'currentStage' cannot hold '" + std::to_string(key) +
                               "': it takes an integer from 0 to 10; playing the first stage");
        EXPECT_EQ(logs[1], "stage 0");
    }
    logs.clear();
    // StageCount() is 10 here: the first stage is played as for 99 and -1, but no log line may
    // appear.
    stageManager->PrepareStage(stageManager->StageCount());
    EXPECT_EQ(logs, std::vector<std::string>{"stage 0"}) << "the index after the last stage is no fault";
}

TEST_F(StageManagerTest, MapSwitchHidesTheOldMapAndSetsTheNewGravity) {
    // Keys 4 and 5 are neighbours on either side of the map boundary, so this step changes the
    // map.
    stageManager->PrepareStage(4);
    EXPECT_EQ(physics.Gravity(), glm::vec3(0.0f, -9.0f, 0.0f));
    stageManager->PrepareStage(5);
    EXPECT_FALSE(stageManager->MapList()[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(stageManager->MapList()[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(physics.Gravity(), glm::vec3(0.0f, -4.5f, 0.0f));
    EXPECT_EQ(Shown(), std::vector<int>{5});
}

TEST_F(StageManagerTest, BandIsPredictedUnderTheStagesOwnGravity) {
    stageManager->PrepareStage(0);  // leaves -9 in force
    // If the band were computed before the new map's gravity applied, it would use the -9 left by
    // stage 0 and miss the values expected below, which use -4.5.
    stageManager->PrepareStage(5);
    const Stage& stage = StageKeyed(5);
    const glm::vec3 start{0.0f, 8.0f, 0.0f};
    EXPECT_FLOAT_EQ(stage.PerfectEnterPercent(), Stage::EndPercent(start, {10.0f, 0.0f, 0.0f}, 1.0f, 20.0f, -4.5f));
    EXPECT_FLOAT_EQ(stage.MinEnterPercent(), Stage::EndPercent(start, {8.5f, 0.0f, 0.0f}, 1.0f, 20.0f, -4.5f));
    EXPECT_FLOAT_EQ(stage.MaxEnterPercent(), Stage::EndPercent(start, {11.5f, 0.0f, 0.0f}, 1.0f, 20.0f, -4.5f));
    EXPECT_LT(stage.MinEnterPercent(), stage.PerfectEnterPercent());
    EXPECT_LT(stage.PerfectEnterPercent(), stage.MaxEnterPercent());
}

TEST_F(StageManagerTest, PreparationIsTraced) {
    world.GetTrace().AddListener([this](const TraceEvent& e) {
        if (e.kind == "stage") events.push_back(e);
    });
    stageManager->PrepareStage(6);
    ASSERT_EQ(events.size(), 1u);
    const auto& fields = events[0].fields;
    EXPECT_EQ(fields["key"].Integer(), 6);
    EXPECT_EQ(fields["map"].Integer(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(fields["gravity"].Number()), -4.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(fields["perfect"].Number()), StageKeyed(6).PerfectEnterPercent());
    // Compares the names as a sequence, so the order of the fields is pinned as well as their
    // presence.
    EXPECT_EQ(std::vector<std::string>({"key", "map", "gravity", "min", "perfect", "max"}),
              [&] {
                  std::vector<std::string> keys;
                  for (const TraceField& field : fields) keys.push_back(field.key);
                  return keys;
              }());
}

TEST_F(StageManagerTest, BoardPlacementAndReplacement) {
    stageManager->PrepareStage(3);
    DivingBoard* first = StageKeyed(3).divingBoard;
    ASSERT_NE(first, nullptr);
    // The stand point (0, 8, 0) seen from the board parent at (3, 5, 0): 0 - 3 = -3 and 8 - 5 = 3.
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(-3.0f, 3.0f, 0.0f));
    EXPECT_EQ(first->GetTransform().Parent(), StageKeyed(3).boardParent);
    // Taken while the first board still exists. The handle can be asked later whether its object
    // is alive, whereas the raw pointer may only be compared once the board is destroyed.
    Handle<GameObject> firstObject = first->GetGameObject().GetHandle();
    stageManager->PrepareStage(3);  // the same stage again: a new board, the old one destroyed
    EXPECT_NE(StageKeyed(3).divingBoard, first);
    EXPECT_FALSE(firstObject.Alive());
    EXPECT_EQ(Shown(), std::vector<int>{3});
    stageManager->PrepareStage(4);
    // Key 4 is a challenge stage, so its board goes to the fixed challenge position and not to the
    // one computed for key 3.
    EXPECT_EQ(StageKeyed(4).divingBoard->GetTransform().LocalPosition(), Stage::kChallengeBoardPosition);
}

TEST_F(StageManagerTest, ActivationResetsTalliesAndMissions) {
    stageManager->PrepareStage(2);
    Stage& stage = StageKeyed(2);
    // Non-zero tallies go in first, so the zeros read after the second preparation must come from
    // a reset.
    stage.SetAccuracy(7);
    stage.SetCenter(4);
    stage.SetFlip(3);
    stage.missions[0].SetResultScore(3);
    stageManager->PrepareStage(2);
    EXPECT_EQ(stage.Flip(), 0);
    EXPECT_EQ(stage.Accuracy(), 0);
    EXPECT_EQ(stage.Center(), 0);
    EXPECT_FALSE(stage.missions[0].isClear);
    EXPECT_EQ(stage.missions[0].idx, 0);
    EXPECT_NE(stage.goal, nullptr);
}

}  // namespace
}  // namespace plunge
