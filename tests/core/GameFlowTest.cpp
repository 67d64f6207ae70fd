/*
 * Pushes states into the GameManager's two subjects, or calls the manager and stage directly, and
 * reads the outcome from the diver, the stage, the preference store, the UI labels and the
 * recorded trace events. Several tests are about order: the manager's own reaction to a state has
 * to be finished before a subscriber added by the test hears of that state. The stage in play
 * follows the stored "currentStage" index, so a test that needs a certain stage stores the index
 * before it enters the lobby.
 */
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameRig.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// The game flow on the whole game, with the designer's 36-stage catalogue.
class GameFlowTest : public testing::Test {
protected:
    void SetUp() override { rig.Boot(); }

    GameManager& Game() { return rig.Game(); }
    // The index goes into the store first because entering the lobby is what prepares the stage
    // from it. Pushing InGame then opens the attempt, so a test that calls this begins in
    // InGame_Play with an idle diver.
    void StartAt(int index) {
        rig.store->SetInt("currentStage", index);
        rig.EnterLobby();
        Game().gameStateSubject.OnNext(GameStates::InGame);
    }
    // Counts everything recorded since the rig was made, including events from booting and
    // entering the lobby. Tests therefore take a count before an action and compare it afterwards
    // rather than expect an absolute number.
    std::size_t Count(const std::string& kind) const { return rig.Events(kind).size(); }
    // The path is relative to Interface/CommonUI, and the object must exist and carry a Text,
    // since both results are dereferenced at once.
    Text& Label(const std::string& path) { return *rig.world.GetScene().Find("Interface/CommonUI/" + path)->GetComponent<Text>(); }
    bool Shown(const std::string& path) { return rig.world.GetScene().Find("Interface/CommonUI/" + path)->ActiveSelf(); }

    // GoogleTest builds a new fixture for each test, so stored indices, subscriptions and recorded
    // events do not carry over from one test to the next.
    test::GameRig rig;
};

// The sub-state None is pushed while the Lobby state is still being handled, before there is a
// stage. The test's own Lobby subscriber runs after that, when stage and diver are both in place.
// This is why None comes first in the list although Lobby was the state that was pushed.
TEST_F(GameFlowTest, LobbyPreparesStageAndDiverBeforeOtherSubscribersSeeIt) {
    std::vector<std::string> seen;
    Game().subGameStateSubject.Subscribe([&](const SubGameStates& s) {
        if (s == SubGameStates::None) seen.push_back(Game().ActiveStage() == nullptr ? "None:no stage" : "None:stage");
    });
    Game().gameStateSubject.Subscribe([&](const GameStates& s) {
        if (s == GameStates::Lobby) seen.push_back(Game().ActiveStage() && Game().ActivePlayer() ? "Lobby:ready" : "Lobby:empty");
    });
    rig.EnterLobby();
    EXPECT_EQ(seen, (std::vector<std::string>{"None:no stage", "Lobby:ready"}));
    EXPECT_EQ(Game().ActivePlayer()->PlayerState(), PlayerStates::Idle);
    EXPECT_EQ(Game().ActiveStage()->key, 0);
    // The trace says the state before its sub-state.
    std::vector<std::string> order;
    for (const TraceEvent& e : rig.events) {
        if (e.kind == "game_state" || e.kind == "sub_state") order.push_back(e.kind + ":" + e.fields["value"].Text());
    }
    // The next check steps back two entries from the end, which is only valid when there are at
    // least two. Comparing just the last two leaves out whatever was traced before the lobby.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(order.end() - 2, order.end()), (std::vector<std::string>{"game_state:Lobby", "sub_state:None"}));
}

TEST_F(GameFlowTest, LobbyAgainReplacesTheDiverAndPushesNoneAgain) {
    rig.EnterLobby();
    // A handle can still be asked about a destroyed object, which a raw pointer cannot. It shows
    // that the old diver is really gone and was not merely reset to Idle.
    Handle<Player> first = HandleOf(Game().ActivePlayer());
    const std::size_t nones = Count("sub_state");
    Game().gameStateSubject.OnNext(GameStates::Lobby);
    EXPECT_FALSE(first.Alive());
    ASSERT_NE(Game().ActivePlayer(), nullptr);
    EXPECT_EQ(Game().ActivePlayer()->PlayerState(), PlayerStates::Idle);
    // None was already the current sub-state, so this also holds that pushing an equal value into
    // the subject still reaches the trace.
    EXPECT_EQ(Count("sub_state"), nones + 1);
    EXPECT_EQ(rig.Events("sub_state").back().fields["value"].Text(), "None");
}

// The test subscribes to InGame first and still hears InGame_Play first. The manager pushes the
// sub-state from within its own handling of InGame, before the later subscribers get their turn,
// so code that reacts to InGame can rely on the sub-state being InGame_Play.
TEST_F(GameFlowTest, InGamePlayReachesSubStateSubscribersFirst) {
    rig.EnterLobby();
    std::vector<std::string> seen;
    Game().gameStateSubject.Subscribe([&](const GameStates& s) {
        if (s == GameStates::InGame) seen.push_back("InGame");
    });
    Game().subGameStateSubject.Subscribe([&](const SubGameStates& s) {
        if (s == SubGameStates::InGame_Play) seen.push_back("InGame_Play");
    });
    Game().gameStateSubject.OnNext(GameStates::InGame);
    EXPECT_EQ(seen, (std::vector<std::string>{"InGame_Play", "InGame"}));
    EXPECT_EQ(Game().SubGameState(), SubGameStates::InGame_Play);
    ASSERT_EQ(rig.Logged("GameTry").size(), 1u);
}

// The index an attempt starts on, and the index expected in the store after it succeeds.
struct AdvanceCase {
    int from;
    int stored;
};

class GameFlowAdvanceTest : public GameFlowTest, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(GameFlowAdvanceTest, SuccessAdvancesBeforeOtherSubscribersAndWraps) {
    StartAt(GetParam().from);
    // No stage has index -1, so the check below also fails if the subscriber is never called.
    int seenIndex = -1;
    Game().subGameStateSubject.Subscribe([&](const SubGameStates& s) {
        if (s == SubGameStates::InGame_Success) seenIndex = Game().CurrentStage();
    });
    // Success is pushed straight into the subject, without a dive or a judgement. From index 10,
    // the subscriber above must already read 11 while this push is still being delivered.
    Game().subGameStateSubject.OnNext(SubGameStates::InGame_Success);
    EXPECT_EQ(seenIndex, GetParam().stored);
    EXPECT_EQ(rig.store->GetInt("currentStage"), GetParam().stored);
    ASSERT_EQ(rig.Logged("ClearStage").size(), 1u);
}

// 36 stages: 10 moves to 11 (the rating hook's index), the last wraps to 0.
INSTANTIATE_TEST_SUITE_P(Cases, GameFlowAdvanceTest, testing::Values(AdvanceCase{10, 11}, AdvanceCase{11, 12}, AdvanceCase{59, 0}),
    [](const auto& info) { return "From" + test::ParamName(info.param.from); });

TEST_F(GameFlowTest, FailStopsTheDiverBeforeOtherSubscribersAndKeepsTheIndex) {
    StartAt(10);
    // Starts as Idle, so reading Fail afterwards proves that the subscriber ran and that the diver
    // had been stopped by then.
    PlayerStates seen = PlayerStates::Idle;
    Game().subGameStateSubject.Subscribe([&](const SubGameStates& s) {
        if (s == SubGameStates::InGame_Fail) seen = Game().ActivePlayer()->PlayerState();
    });
    Game().subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
    EXPECT_EQ(seen, PlayerStates::Fail);
    EXPECT_EQ(rig.store->GetInt("currentStage"), 10);
    EXPECT_TRUE(rig.Logged("ClearStage").empty());
}

// The sound count stands in for "something happened": a refused crouch must leave both the diver's
// state and the count alone. Just one of the three calls is accepted, the one made in InGame_Play
// from Idle.
TEST_F(GameFlowTest, CrouchOnlyInPlayFromIdle) {
    rig.EnterLobby();
    const std::size_t sounds = Count("sound");
    Game().TryCrouch();  // lobby: sub-state None
    EXPECT_EQ(Count("sound"), sounds);
    EXPECT_EQ(Game().ActivePlayer()->PlayerState(), PlayerStates::Idle);
    Game().gameStateSubject.OnNext(GameStates::InGame);
    Game().TryCrouch();
    EXPECT_EQ(Game().ActivePlayer()->PlayerState(), PlayerStates::Crouch);
    const std::size_t afterCrouch = Count("sound");
    EXPECT_EQ(afterCrouch, sounds + 1);
    Game().TryCrouch();  // already crouching
    EXPECT_EQ(Count("sound"), afterCrouch);
}

TEST_F(GameFlowTest, JumpAfterTheAttemptEndedDoesNothing) {
    StartAt(3);
    Game().TryCrouch();
    rig.world.Step(10);
    // Retry ends the attempt while the diver is still crouching, a state a jump would otherwise
    // follow. It also puts the diver into Fail, which the last check expects to find unchanged
    // after the refused jump.
    Game().subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
    const std::size_t sounds = Count("sound");
    const std::size_t haptics = Count("haptic");
    Game().TryJump();
    EXPECT_EQ(Count("sound"), sounds);
    EXPECT_EQ(Count("haptic"), haptics);
    EXPECT_EQ(Game().ActivePlayer()->PlayerState(), PlayerStates::Fail);
}

TEST_F(GameFlowTest, FlipCountsForTheStageAndItsBox) {
    StartAt(1);  // one Flip mission of target 1
    EXPECT_EQ(Label("Box0/Title").GetText(), "FLIP");
    EXPECT_EQ(Label("Box0/Score").GetText(), "0 / 1");
    EXPECT_FALSE(Shown("Box1"));
    // One call has to reach three places: the stage's counter, the score text of the mission's box
    // and a single "flip" trace event that carries the new count.
    Game().OnPlayerFlip();
    EXPECT_EQ(Game().ActiveStage()->Flip(), 1);
    EXPECT_EQ(Label("Box0/Score").GetText(), "1 / 1");
    ASSERT_EQ(rig.Events("flip").size(), 1u);
    EXPECT_EQ(rig.Events("flip")[0].fields["count"].Integer(), 1);
}

TEST_F(GameFlowTest, MapProgressReadsTheIndex) {
    rig.store->SetInt("currentStage", 7);
    rig.EnterLobby();
    // The plate shows the stored index as it is, so index 7 reads "7" and not "8".
    EXPECT_EQ(Label("MapProgress/StagePlate/Stage").GetText(), "7");
    auto* gauge = rig.world.GetScene().Find("Interface/CommonUI/MapProgress/Gauge")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(gauge->SizeDelta().x, 302.5f);
    EXPECT_FLOAT_EQ(gauge->SizeDelta().y, 34.0f);
}

// The scores are listed as flips, accuracy, center, but the clears follow the stage's mission
// order of Flip, Center, Accuracy. Keep the two orders apart when adding a case.
struct JudgeCase {
    const char* name;
    int flips;
    int accuracy;
    int center;
    const char* result;
    std::vector<bool> clears;
};

class GameFlowJudgeTest : public GameFlowTest, public testing::WithParamInterface<JudgeCase> {};

// Stage 35: Flip 2, Center 7, Accuracy 6.
TEST_P(GameFlowJudgeTest, MissionsDecideTheAttempt) {
    const JudgeCase& c = GetParam();
    StartAt(35);
    Stage& stage = *Game().ActiveStage();
    // The scores are set directly, so each case controls them exactly and needs no dive.
    // OnSuccessEnterGoal then compares them with the targets and pushes the sub-state that ends
    // the attempt.
    stage.SetFlip(c.flips);
    stage.SetAccuracy(c.accuracy);
    stage.SetCenter(c.center);
    stage.OnSuccessEnterGoal();
    EXPECT_EQ(rig.Events("sub_state").back().fields["value"].Text(), c.result);
    const auto missions = rig.Events("mission");
    // Stops the test on a different number of missions, because the loop indexes both lists with
    // the same i.
    ASSERT_EQ(missions.size(), c.clears.size());
    for (std::size_t i = 0; i < missions.size(); ++i) {
        EXPECT_EQ(missions[i].fields["index"].Integer(), static_cast<long long>(i));
        EXPECT_EQ(missions[i].fields["clear"].Bool(), static_cast<bool>(c.clears[i])) << "mission " << i;
    }
    EXPECT_EQ(missions[0].fields["type"].Text(), "Flip");
    EXPECT_EQ(missions[0].fields["score"].Integer(), c.flips);
    EXPECT_EQ(missions[0].fields["target"].Integer(), 2);
    EXPECT_EQ(Label("Box0/Score").GetText(), std::to_string(c.flips) + " / 2");
    EXPECT_EQ(Shown("Box0/Success"), c.clears[0]);
    EXPECT_EQ(Shown("Box0/Fail"), !c.clears[0]);
}

// A score equal to its target clears the mission, and a single miss fails the attempt. In
// CentreShort, 3 flips pass the target of 2 and accuracy 6 meets 6, but center 4 is below 7, which
// gives true, false, true and InGame_Fail.
INSTANTIATE_TEST_SUITE_P(Cases, GameFlowJudgeTest,
                         testing::Values(JudgeCase{"AllCleared", 2, 9, 9, "InGame_Success", {true, true, true}},
                                         JudgeCase{"OneFlipShort", 1, 9, 9, "InGame_Fail", {false, true, true}},
                                         JudgeCase{"CentreShort", 3, 6, 4, "InGame_Fail", {true, false, true}},
                                         JudgeCase{"AtEveryTarget", 2, 6, 7, "InGame_Success", {true, true, true}}),
                         [](const testing::TestParamInfo<JudgeCase>& info) { return info.param.name; });

// A diver can still reach the goal after the attempt was closed. The judgement must then publish
// nothing, neither a sub-state nor mission results, or a retry could turn into a success.
TEST_F(GameFlowTest, JudgementAfterTheAttemptEndedIsVoid) {
    StartAt(5);
    Game().subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
    const std::size_t subStates = Count("sub_state");
    Game().ActiveStage()->OnSuccessEnterGoal();
    EXPECT_EQ(Count("sub_state"), subStates);
    EXPECT_TRUE(rig.Events("mission").empty());
}

TEST_F(GameFlowTest, DesignerControlStoresAndPreparesTheStage) {
    rig.EnterLobby();
    StageManager& stages = *rig.Scene().stageManager;
    const std::size_t lobbies = Count("game_state");
    // Setting the value it already holds must not notify, otherwise the lobby would be entered
    // again and the stage rebuilt for nothing.
    stages.CustomStage().SetValue(stages.CustomStage().Value());  // no change
    EXPECT_EQ(Count("game_state"), lobbies);
    // A real change stores the index and goes through the Lobby state again, so the stage is
    // prepared in the same way as on a normal entry.
    stages.CustomStage().SetValue(4);
    EXPECT_EQ(rig.store->GetInt("currentStage"), 4);
    EXPECT_EQ(Game().ActiveStage()->key, 4);
    EXPECT_EQ(rig.Events("game_state").back().fields["value"].Text(), "Lobby");
}

}  // namespace
}  // namespace plunge
