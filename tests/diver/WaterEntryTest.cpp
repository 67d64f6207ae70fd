/*
 * Checks what happens when something enters the water: judging the dive, the splash it spawns and
 * the clean-up of the splash cubes. The goal tests call OnTriggerEnter directly with a chosen
 * collider, so the judgement can be read straight away without a physics step. Entries depend on
 * state pushed beforehand: the player's pose decides whether the dive passes, and a water surface
 * reacts once until the game shows the stage or starts the attempt again.
 */
#include "diver/DiverRig.h"
#include "diver/GoalWaterSurface.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "diver/SplashWaterSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// Half a turn about this axis puts the diver head down.
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

class GoalEntry : public ::testing::Test {
protected:
    // The attempt is started before the goal is read from the stage, as the members are
    // initialised in declaration order.
    GoalEntry() : player(rig.StartAttempt()), goal(*rig.stage->goal) {}

    // The diver's head entering at `offset` from the ring's centre, upside down.
    void DiverEnters(glm::vec3 offset) {
        PlayerDisplay& body = player.Display();
        body.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), kRight));
        Collider& head = *body.GetTransform().Find("Head")->GetGameObject().GetComponent<Collider>();
        // The head is placed after the body is turned; turning afterwards would swing it away from
        // the wanted spot.
        head.GetTransform().SetPosition(Centre() + offset);
        goal.OnTriggerEnter(head);
    }
    glm::vec3 Centre() const { return (goal.MinRoundPos() + goal.MaxRoundPos()) * 0.5f; }
    int Splashes() { return static_cast<int>(rig.world.GetScene().FindAll<WaterEnterParticle>(false).size()); }

    DiverRig rig;
    Player& player;
    GoalWaterSurface& goal;
};

// An upside-down body is vertical, which gives full accuracy, and 0.3 of the size off centre gives
// 10 * (1 - 0.3) = 7. The attempt is still in play afterwards: a good entry alone does not end it.
TEST_F(GoalEntry, AVerticalDiveNearTheCentreScoresAccuracyAndCentre) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    DiverEnters(glm::vec3(0.3f * goal.Size(), -2.0f, 0.0f));
    EXPECT_EQ(rig.stage->Accuracy(), 10);
    EXPECT_EQ(rig.stage->Center(), 7);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Play);
    EXPECT_EQ(rig.HapticCount("medium"), 1);
    const TraceFields entry = rig.Events("entry").front().fields;
    EXPECT_EQ(entry["accuracy"].Integer(), 10);
    EXPECT_EQ(entry["center"].Integer(), 7);
    EXPECT_EQ(entry["pose"].Text(), "Dive");
}

// The first collider uses up the entry even when it is not part of the diver, so the diver that
// follows is neither judged nor given a splash.
TEST_F(GoalEntry, OnlyTheFirstEntryIsJudged) {
    player.playerStateSubject.OnNext(PlayerStates::Dive);
    GameObject& log = rig.world.GetScene().CreateObject("Log");
    goal.OnTriggerEnter(log.AddComponent<BoxCollider>());
    DiverEnters(glm::vec3(0.0f));
    EXPECT_EQ(rig.stage->Accuracy(), 0);  // the log took the entry and wrote nothing
    EXPECT_EQ(rig.stage->Center(), 0);
    EXPECT_TRUE(rig.Events("entry").empty());
    EXPECT_EQ(Splashes(), 1);
}

TEST_F(GoalEntry, EnteringWhileRollingFailsAtOnceWithTheBiggestSplash) {
    player.playerStateSubject.OnNext(PlayerStates::Roll);
    DiverEnters(glm::vec3(0.0f));
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Fail);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Fail);
    EXPECT_EQ(rig.stage->Accuracy(), 0);
    // A wrong pose still has its distance judged: the head is exactly at the centre, so this is 10
    // while accuracy stays 0.
    EXPECT_EQ(rig.stage->Center(), 10);
}

TEST_F(GoalEntry, AWrongPoseAfterTheAttemptEndedFailsNothingMore) {
    player.playerStateSubject.OnNext(PlayerStates::Roll);
    rig.gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
    // Counted after the retry, so a Fail pushed by the late entry would show up as one more event.
    const std::size_t subStates = rig.Events("sub_state").size();
    DiverEnters(glm::vec3(0.0f));
    EXPECT_EQ(rig.Events("sub_state").size(), subStates);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Retry);
}

TEST_F(GoalEntry, HeightsDoNotMatterForTheCentre) {
    for (float height : {-5.0f, 0.0f, 12.0f}) {
        // 0.04 of the size off gives 9.6, rounded to 10; 0.96 gives 0.4, rounded to 0; twice the
        // size is held at 0.
        EXPECT_EQ(goal.GetCenterScore(Centre() + glm::vec3(0.0f, height, 0.04f * goal.Size())), 10);
        EXPECT_EQ(goal.GetCenterScore(Centre() + glm::vec3(0.96f * goal.Size(), height, 0.0f)), 0);
        EXPECT_EQ(goal.GetCenterScore(Centre() + glm::vec3(0.0f, height, 2.0f * goal.Size())), 0);
    }
}

TEST_F(GoalEntry, ShowingTheStageAgainOpensTheGoal) {
    GameObject& log = rig.world.GetScene().CreateObject("Log");
    goal.OnTriggerEnter(log.AddComponent<BoxCollider>());
    // Leaving for the lobby and coming back shows the stage anew, which lets the goal take another
    // entry.
    rig.gameManager->gameStateSubject.OnNext(GameStates::Lobby);
    rig.gameManager->gameStateSubject.OnNext(GameStates::InGame);
    // The diver and the goal are fetched afresh here, since the fixture's references were bound
    // during the first attempt.
    rig.Diver().playerStateSubject.OnNext(PlayerStates::Dive);
    rig.stage->goal->OnTriggerEnter(*log.GetComponent<BoxCollider>());
    EXPECT_EQ(Splashes(), 2);
}

TEST_F(GoalEntry, TheSplashIsGoneFiveSecondsLater) {
    GameObject& log = rig.world.GetScene().CreateObject("Log");
    goal.OnTriggerEnter(log.AddComponent<BoxCollider>());
    // 290 frames are 4.83 s and the next 20 reach 5.17 s, so the two checks lie on either side of
    // the five seconds.
    rig.world.Step(290);
    EXPECT_EQ(Splashes(), 1);
    rig.world.Step(20);
    EXPECT_EQ(Splashes(), 0);
}

TEST(SplashWater, SplashesOncePerAttemptAndEndsNothing) {
    DiverRig rig;
    rig.StartAttempt();
    GameObject& pond = rig.world.GetScene().CreateObject("Pond");
    SplashWaterSurface& water = WaterPrefab::AddSplashWater(pond, {}, *rig.splashPrefab.Root().GetComponent<WaterEnterParticle>());
    rig.world.GetContainer().InjectInto(water);  // built after the scene's injection
    GameObject& log = rig.world.GetScene().CreateObject("Log");
    Collider& collider = log.AddComponent<BoxCollider>();
    rig.world.Step();  // it starts listening before its first frame
    water.OnTriggerEnter(collider);
    // The second entry in the same attempt must not splash; only pushing InGame again below makes
    // the surface ready for one more.
    water.OnTriggerEnter(collider);
    EXPECT_EQ(rig.world.GetScene().FindAll<WaterEnterParticle>(false).size(), 1u);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Play);
    rig.gameManager->gameStateSubject.OnNext(GameStates::InGame);
    water.OnTriggerEnter(collider);
    EXPECT_EQ(rig.world.GetScene().FindAll<WaterEnterParticle>(false).size(), 2u);
}

struct SplashCase {
    float accuracy;
    bool allThrown;
};

class SplashRadius : public ::testing::TestWithParam<SplashCase> {};

// Accuracy works against the splash: a score of 0 throws every cube, while a score of 10 throws
// fewer than a quarter of them.
TEST_P(SplashRadius, ACleanEntryMovesHardlyAnyCube) {
    DiverRig rig;
    GameObject& splash = rig.world.GetScene().Instantiate(rig.splashPrefab.Root());
    splash.GetComponent<WaterEnterParticle>()->play(GetParam().accuracy);
    rig.world.Step(2);
    int thrown = 0;
    const auto cubes = splash.GetComponentsInChildren<Rigidbody>();
    // Only upward speed counts as thrown. Cubes the splash leaves alone are falling by now, so
    // theirs is negative.
    for (Rigidbody* cube : cubes) thrown += cube->Velocity().y > 1.0f ? 1 : 0;
    if (GetParam().allThrown) {
        EXPECT_EQ(thrown, static_cast<int>(cubes.size()));
    } else {
        EXPECT_LT(thrown, static_cast<int>(cubes.size()) / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Diver, SplashRadius, ::testing::Values(SplashCase{0.0f, true}, SplashCase{10.0f, false}),
    [](const auto& info) { return "Accuracy" + test::ParamName(info.param.accuracy); });

TEST(SplashCubes, OnlyCubesSunkFarBelowTheEntryAreSwitchedOff) {
    DiverRig rig;
    GameObject& splash = rig.world.GetScene().Instantiate(rig.splashPrefab.Root());
    splash.GetComponent<WaterEnterParticle>()->play(10.0f);  // hardly any cube thrown: they sink
    rig.world.Step(60);  // 1 s: about 5 m down, still in sight
    // This search skips inactive objects, so it counts the cubes still switched on, while
    // ChildCount below counts the others too.
    const auto live = [&] { return static_cast<int>(splash.GetComponentsInChildren<Rigidbody>().size()); };
    EXPECT_EQ(live(), WaterPrefab::kCubeCount);
    rig.world.Step(60);  // 2 s: about 20 m down
    EXPECT_LT(live(), WaterPrefab::kCubeCount / 4);
    EXPECT_EQ(splash.GetTransform().ChildCount(), WaterPrefab::kCubeCount);  // off, not gone, until the 5 s end
}

}  // namespace
}  // namespace plunge::test
