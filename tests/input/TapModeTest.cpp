/*
 * Plays the whole game with tap mode on and checks that successive taps stand in turn for a press
 * and a release. Each test calls Start() first, then sends taps through the rig and reads back the
 * diver's state, the time scale and the trace. Stage 3 gives plain play and stage 0 the guided
 * tutorial. The Until helpers step one frame at a time up to a limit, so a state that never comes
 * fails the test instead of hanging it.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/input/ElementLocator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "input/TutorialUI.h"
#include "support/Bounded.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plunge::test {
namespace {

constexpr int kLaunchFrames = 120;
constexpr int kPromptFrames = 600;

// Tap mode, switched on in the store before the game starts, as a player left it.
class TapModeTest : public ::testing::Test {
protected:
    void Start(int stage) {
        // Both values must be in the store before Boot() starts the game on them.
        rig.store->SetBool("tapMode", true);
        rig.store->SetInt("currentStage", stage);
        rig.Boot();
        rig.EnterLobby();
    }
    // A finger down and up again: the one gesture tap mode asks for.
    void Tap(glm::vec2 at = GameRig::kField) {
        rig.Down(at);
        rig.Up(at);
    }
    PlayerStates State() { return rig.Game().ActivePlayer()->PlayerState(); }
    // Looks through the whole trace, so it can wait only for a rig's first launch; after that it
    // succeeds at once.
    testing::AssertionResult UntilLaunched() {
        return StepUntil([this] { return !rig.Events("launch").empty(); }, [this] { rig.world.Step(); }, kLaunchFrames);
    }
    bool InfoShown() { return rig.world.Elements()->ShownElementCenter("tutorial.info").has_value(); }
    std::optional<std::string> LastInfo() {
        std::optional<std::string> text;
        // No early exit: a later event overwrites an earlier one, so the newest text wins. The
        // text stays in the trace after the prompt is hidden, hence the separate InfoShown().
        for (const TraceEvent& event : rig.Events("text")) {
            if (event.fields["element"] == TraceValue("tutorial.info")) text = event.fields["text"].Text();
        }
        return text;
    }
    testing::AssertionResult UntilShown() {
        return StepUntil([this] { return InfoShown(); }, [this] { rig.world.Step(); }, kPromptFrames);
    }
    testing::AssertionResult UntilSuccess() {
        return StepUntil([this] { return rig.Game().SubGameState() == SubGameStates::InGame_Success; },
                         [this] { rig.world.Step(); }, kPromptFrames);
    }

    GameRig rig;
};

TEST_F(TapModeTest, EachTapHoldsOrLetsGoWhereAFingerWouldAndLiftingDoesNothing) {
    Start(3);
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
    EXPECT_EQ(State(), PlayerStates::Crouch);
    rig.Up();
    rig.world.Step(5);
    EXPECT_EQ(State(), PlayerStates::Crouch) << "the crouch goes on without a finger";
    Tap();
    EXPECT_EQ(State(), PlayerStates::Jump);
    ASSERT_TRUE(UntilLaunched());
    // In the air: tuck, straighten, tuck, straighten.
    const PlayerStates after[] = {PlayerStates::Roll, PlayerStates::Dive, PlayerStates::Roll, PlayerStates::Dive};
    // The crouch and the jump used up taps one and two, so tap three is a press again (Roll) and
    // tap four a release (Dive).
    for (PlayerStates expected : after) {
        Tap();
        EXPECT_EQ(State(), expected);
        rig.world.Step(2);
        EXPECT_EQ(State(), expected) << "held between taps";
    }
}

TEST_F(TapModeTest, ATapOnAControlIsNoStrokeOfTheGame) {
    Start(3);
    const glm::vec2 at{300.0f, 300.0f};
    RectTransform& control =
        UiFactory::CreateElement(rig.Scene().canvas->Rect(), "Control", glm::vec2(0.0f), at, glm::vec2(200.0f));
    control.GetGameObject().AddComponent<Image>();
    Tap(at);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    Tap();
    ASSERT_EQ(State(), PlayerStates::Crouch);
    // Had this tap counted, it would have been the release and the diver would be in Jump.
    Tap(at);
    EXPECT_EQ(State(), PlayerStates::Crouch);
}

// Each tap answers the instruction on screen: the hold the touch that started the attempt
// began is let go by the next tap, and so on, press and release in turn.
TEST_F(TapModeTest, TheTutorialIsClearedByTapsAlone) {
    Start(0);
    const char* expected[] = {TutorialUI::kReleaseToJump, TutorialUI::kPressToFlip, TutorialUI::kReleaseToDive};
    // Four taps in all: this one starts the crouch, then one answers each of the three prompts as
    // release, press, release.
    Tap();
    for (const char* text : expected) {
        ASSERT_TRUE(UntilShown()) << text;
        EXPECT_EQ(LastInfo(), text);
        EXPECT_EQ(rig.world.GetTime().TimeScale(), 0.0f) << text;
        Tap();
        EXPECT_FALSE(InfoShown()) << text;
        EXPECT_EQ(rig.world.GetTime().TimeScale(), 1.0f) << text;
    }
    ASSERT_TRUE(UntilSuccess());
}

TEST_F(TapModeTest, InTheTutorialAnEarlyTapNeedsMorePowerAndTheNextBendsOn) {
    Start(0);
    Tap();
    // Ten frames of crouch are too few for a jump, so the second tap, a release, brings up the
    // prompt. The third presses again and the fourth releases into the jump.
    rig.world.Step(10);
    Tap();
    EXPECT_EQ(LastInfo(), TutorialUI::kNeedMorePower);
    EXPECT_EQ(rig.world.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(State(), PlayerStates::Crouch);
    Tap();
    EXPECT_EQ(rig.world.GetTime().TimeScale(), 1.0f);
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(LastInfo(), TutorialUI::kReleaseToJump);
    Tap();
    EXPECT_EQ(State(), PlayerStates::Jump);
}

}  // namespace
}  // namespace plunge::test
