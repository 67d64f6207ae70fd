#include "support/GameRig.h"

#include "core/GameManager.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "engine/input/ElementLocator.h"
#include "engine/physics/Rigidbody.h"
#include "input/TutorialUI.h"
#include "stages/Stage.h"
#include "support/Bounded.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plunge::test {
namespace {

constexpr int kPromptFrames = 600;

// A fresh install: the lobby of stage 0, where the tutorial guides the attempt.
class TutorialUITest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Boot();
        rig.EnterLobby();
    }

    float TimeScale() { return rig.world.GetTime().TimeScale(); }
    PlayerStates State() { return rig.Game().ActivePlayer()->PlayerState(); }
    bool InfoShown() { return rig.world.Elements()->ShownElementCenter("tutorial.info").has_value(); }
    // The instruction last set, if any.
    std::optional<std::string> LastText() {
        std::optional<std::string> text;
        for (const TraceEvent& event : rig.Events("text")) {
            if (event.fields["element"] == TraceValue("tutorial.info")) text = event.fields["text"].Text();
        }
        return text;
    }
    // Steps until the instruction is shown.
    testing::AssertionResult UntilShown() {
        return StepUntil([this] { return InfoShown(); }, [this] { rig.world.Step(); }, kPromptFrames);
    }
    // The game stands still: the time scale is 0 and a frame moves no game time.
    void ExpectStopped(const std::string& text) {
        EXPECT_TRUE(InfoShown()) << text;
        EXPECT_EQ(LastText(), text);
        EXPECT_EQ(TimeScale(), 0.0f) << text;
        const Ticks before = rig.world.GetTime().GameTicks();
        rig.world.Step();
        EXPECT_EQ(rig.world.GetTime().GameTicks(), before) << text;
    }
    void ExpectRunning(const std::string& after) {
        EXPECT_FALSE(InfoShown()) << after;
        EXPECT_EQ(TimeScale(), 1.0f) << after;
    }
    // Plays a first attempt through every step to the entry in the dive pose.
    void PlayGuidedAttempt() {
        rig.Down();
        ASSERT_TRUE(UntilShown());
        rig.Up();
        ASSERT_TRUE(UntilShown());
        rig.Down();
        ASSERT_TRUE(UntilShown());
        rig.Up();
        ASSERT_TRUE(UntilSuccess());
    }
    testing::AssertionResult UntilSuccess() {
        return StepUntil([this] { return rig.Game().SubGameState() == SubGameStates::InGame_Success; },
                         [this] { rig.world.Step(); }, kPromptFrames);
    }

    GameRig rig;
};

enum class Finger { None, Down, Up };

// One pause of the first attempt: what brings it on, its text, the diver meanwhile, the answer.
struct GuidedStep {
    Finger cause;
    const char* text;
    PlayerStates diver;
    Finger answer;
    PlayerStates diverAfter;
};

TEST_F(TutorialUITest, TheFirstAttemptShowsEveryInstructionInOrderAndStopsTimeUntilItsAnswer) {
    const GuidedStep steps[] = {
        {Finger::Down, TutorialUI::kReleaseToJump, PlayerStates::Crouch, Finger::Up, PlayerStates::Jump},
        {Finger::None, TutorialUI::kPressToFlip, PlayerStates::Dive, Finger::Down, PlayerStates::Roll},
        {Finger::None, TutorialUI::kReleaseToDive, PlayerStates::Roll, Finger::Up, PlayerStates::Dive},
        {Finger::Down, TutorialUI::kDivePoseBeforeEnter, PlayerStates::Dive, Finger::Up, PlayerStates::Dive},
    };
    for (const GuidedStep& step : steps) {
        if (step.cause == Finger::Down) rig.Down();
        ASSERT_TRUE(UntilShown()) << step.text;
        ExpectStopped(step.text);
        EXPECT_EQ(State(), step.diver) << step.text;
        if (step.answer == Finger::Down) rig.Down();
        if (step.answer == Finger::Up) rig.Up();
        ExpectRunning(step.text);
        EXPECT_EQ(State(), step.diverAfter) << step.text;
    }
    ASSERT_TRUE(UntilSuccess());
    EXPECT_FALSE(InfoShown());
    std::vector<std::string> texts;
    for (const TraceEvent& event : rig.Events("text")) {
        if (event.fields["element"] == TraceValue("tutorial.info")) texts.push_back(event.fields["text"].Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Release To Jump", "Press To Flip!!", "Release To Dive",
                                               "Dive Pose Before Enter"}));
}

TEST_F(TutorialUITest, AnEarlyReleaseNeedsMorePowerAndTheNextPressBendsOn) {
    rig.Down();
    rig.world.Step(10);
    rig.Up();
    ExpectStopped(TutorialUI::kNeedMorePower);
    EXPECT_EQ(State(), PlayerStates::Crouch);
    DivingBoard& board = *rig.Game().ActiveStage()->divingBoard;
    const float held = board.GetBendPercent();
    rig.world.Step(30);
    EXPECT_EQ(board.GetBendPercent(), held) << "the board waits with the game";

    rig.Down();
    ExpectRunning("the press after Need More Power");
    EXPECT_EQ(State(), PlayerStates::Crouch);
    ASSERT_TRUE(UntilShown());
    ExpectStopped(TutorialUI::kReleaseToJump);
    EXPECT_GT(board.GetBendPercent(), held);
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Jump);
}

// Steps stay done until the app closes: a later attempt on stage 0 never pauses the crouch,
// and a press in the dive pose asks to keep it rather than rolling.
TEST_F(TutorialUITest, ASecondAttemptKeepsTheStepsDone) {
    PlayGuidedAttempt();
    rig.Game().SetCurrentStage(0);
    rig.EnterLobby();
    rig.Down();
    rig.world.Step(40);
    EXPECT_EQ(TimeScale(), 1.0f) << "no Release To Jump";
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Jump);
    ASSERT_TRUE(UntilShown());
    ExpectStopped(TutorialUI::kPressToFlip);
    rig.Down();
    ExpectStopped(TutorialUI::kDivePoseBeforeEnter);
    EXPECT_EQ(State(), PlayerStates::Dive);
    rig.Up();
    ExpectRunning("the release in the dive pose");
}

// The flip prompt comes 1 s after the jump; a diver still on the board's throw then gets it as
// the flight begins, so some finger can always answer it.
TEST_F(TutorialUITest, AFlipPromptDueOnTheBoardsThrowWaitsForTheFlight) {
    rig.Down();
    ASSERT_TRUE(UntilShown());
    rig.Up();
    Rigidbody& body = rig.Game().ActivePlayer()->Display().Body();
    body.SetKinematic(true);
    rig.world.Step(90);
    EXPECT_EQ(State(), PlayerStates::Jump);
    ExpectRunning("the timer in Jump");
    body.SetKinematic(false);
    ASSERT_TRUE(StepUntil([this] { return State() == PlayerStates::Dive; }, [this] { rig.world.Step(); }, 120));
    ExpectStopped(TutorialUI::kPressToFlip);
    rig.Down();
    ExpectRunning("the press in the flight");
    EXPECT_EQ(State(), PlayerStates::Roll);
}

TEST_F(TutorialUITest, NoFlipPromptAfterTheAttemptHasEnded) {
    rig.Down();
    ASSERT_TRUE(UntilShown());
    rig.Up();
    rig.world.Step(20);
    rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
    ASSERT_EQ(State(), PlayerStates::Fail);
    rig.world.Step(90);
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

// The attempt ending in the middle of a pause (a retry), or any change of game state, lets time
// run again at once.
struct LeaveCase {
    std::string name;
    bool retry;
};

class TutorialLeaveTest : public TutorialUITest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TutorialLeaveTest, APauseEndsWithTheAttempt) {
    rig.Down();
    rig.world.Step(10);
    rig.Up();
    ExpectStopped(TutorialUI::kNeedMorePower);
    if (GetParam().retry) {
        // What the retry button does (it is not shown on stage 0).
        rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
        rig.world.Step();
    } else {
        rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    }
    ExpectRunning(GetParam().name);
    ASSERT_TRUE(StepUntil([this] { return rig.Game().PreparedStart(); }, [this] { rig.world.Step(); }, kPromptFrames));
    EXPECT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Leaving, TutorialLeaveTest,
                         ::testing::Values(LeaveCase{"Retry", true}, LeaveCase{"Lobby", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace plunge::test
