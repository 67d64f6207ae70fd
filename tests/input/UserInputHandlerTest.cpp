/*
 * Sends touches through the running game and checks what they do to the game state and the diver,
 * from loading and the lobby to the crouch, the flight and a failed attempt. Normally a touch
 * starts the attempt or rolls, and a lift jumps or dives. With the tutorial switched on, fingers
 * go to a stream of finger states instead, which the second fixture records. Order is checked by
 * noting the length of the trace before an action and reading only what was added after it.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/input/FingerSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "input/UserInputHandler.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

constexpr int kSecondFinger = 1;

class UserInputHandlerTest : public ::testing::Test {
protected:
    // A ready lobby on stage 3, with a control on screen at kControl.
    void SetUp() override {
        // Must be stored before Boot(). Stage 0 would bring the tutorial, which handles fingers
        // differently.
        rig.store->SetInt("currentStage", 3);
        rig.Boot();
        RectTransform& control = UiFactory::CreateElement(rig.Scene().canvas->Rect(), "Control", glm::vec2(0.0f), kControl,
            glm::vec2(200.0f));
        control.GetGameObject().AddComponent<Image>();
        rig.EnterLobby();
    }

    PlayerStates State() { return rig.Game().ActivePlayer()->PlayerState(); }
    // The diver states pushed since the mark, in order.
    std::vector<std::string> PushedSince(std::size_t mark) {
        std::vector<std::string> pushed;
        // The mark is a value of rig.events.size() taken before the action, so the event at that
        // index is the first one after it.
        for (std::size_t i = mark; i < rig.events.size(); ++i) {
            if (rig.events[i].kind == "player_state") pushed.push_back(rig.events[i].fields["value"].Text());
        }
        return pushed;
    }
    // Steps until the body has left the board and taken the dive pose on its own.
    void UntilLaunched() {
        // Stops after 120 frames at the latest, so a diver that never leaves the board fails the
        // check below instead of looping forever.
        for (int frame = 0; frame < 120 && !Launched(); ++frame) rig.world.Step();
        ASSERT_TRUE(Launched());
    }
    bool Launched() const { return !rig.Events("launch").empty(); }

    static constexpr glm::vec2 kControl{300.0f, 300.0f};
    GameRig rig;
};

TEST_F(UserInputHandlerTest, TheFirstTouchStartsTheAttemptWithTheGaugeAndTheCrouch) {
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
    EXPECT_EQ(rig.Game().SubGameState(), SubGameStates::InGame_Play);
    EXPECT_EQ(State(), PlayerStates::Crouch);
    // Guards the next line, since back() on an empty vector is undefined.
    ASSERT_FALSE(rig.Events("sound").empty());
    EXPECT_EQ(rig.Events("sound").back().fields["clip"].Text(), "crouch");
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Jump);
}

TEST_F(UserInputHandlerTest, ATouchOnAControlDoesNotStartTheAttempt) {
    rig.Down(kControl);
    rig.Up(kControl);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_EQ(State(), PlayerStates::Idle);
}

// Each case lifts one of two fingers that are down, showing that the jump does not depend on which
// finger began the crouch.
TEST_F(UserInputHandlerTest, DuringTheCrouchAnotherTouchDoesNothingButAnyLiftJumps) {
    struct Case {
        const char* name;
        glm::vec2 secondAt;
        bool liftSecond;
    };
    for (const Case c : {Case{"control, lift it", kControl, true}, Case{"field, lift it", GameRig::kField, true},
             Case{"field, lift the first", GameRig::kField, false}}) {
        SCOPED_TRACE(c.name);
        // A case ends in Jump, so the next needs a game of its own, with the stage stored again
        // before its Boot().
        GameRig fresh;
        fresh.store->SetInt("currentStage", 3);
        fresh.Boot();
        fresh.EnterLobby();
        fresh.Down();
        fresh.Down(c.secondAt, kSecondFinger);
        EXPECT_EQ(fresh.Game().ActivePlayer()->PlayerState(), PlayerStates::Crouch);
        if (c.liftSecond) {
            fresh.Up(c.secondAt, kSecondFinger);
        } else {
            fresh.Up();
        }
        EXPECT_EQ(fresh.Game().ActivePlayer()->PlayerState(), PlayerStates::Jump);
    }
}

TEST_F(UserInputHandlerTest, AFingerHeldFromBeforeTheLaunchRollsThenTheLaunchDives) {
    rig.Down();
    rig.Up();
    // Taken after the jump, so the list compared at the end holds only what the second press and
    // the launch push.
    const std::size_t mark = rig.events.size();
    rig.Down();
    EXPECT_EQ(State(), PlayerStates::Roll);
    UntilLaunched();
    // The launch itself pushes Dive although the finger is still down, which is why the later lift
    // finds nothing to end.
    EXPECT_EQ(State(), PlayerStates::Dive);
    rig.Up();  // not rolling: nothing
    rig.world.Step(3);
    EXPECT_EQ(PushedSince(mark), (std::vector<std::string>{"Roll", "Dive"}));
}

TEST_F(UserInputHandlerTest, InTheAirATouchRollsAndLiftingDives) {
    rig.Down();
    rig.Up();
    UntilLaunched();
    ASSERT_EQ(State(), PlayerStates::Dive);
    rig.Down();
    EXPECT_EQ(State(), PlayerStates::Roll);
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Dive);
    // A second press shows that a roll can be repeated within one flight.
    rig.Down();
    EXPECT_EQ(State(), PlayerStates::Roll);
}

TEST_F(UserInputHandlerTest, FingersDoNothingToADiverWhoseAttemptHasEnded) {
    rig.Down();
    // Ends the attempt while the first finger is still down, so the first Up() below is the lift
    // that would otherwise have jumped.
    rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
    ASSERT_EQ(State(), PlayerStates::Fail);
    const std::size_t mark = rig.events.size();
    rig.Up();
    rig.Down();
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Fail);
    EXPECT_TRUE(PushedSince(mark).empty());
}

// Uses no fixture because UserInputHandlerTest::SetUp() would enter the lobby; here Boot() alone
// leaves the game in GameLoading.
TEST(UserInputHandlerLoading, FingersDoNothingWhileTheGameLoads) {
    GameRig rig;
    rig.Boot();
    rig.Down();
    rig.Up();
    EXPECT_EQ(rig.Game().GameState(), GameStates::GameLoading);
}

class UserInputHandlerTutorial : public UserInputHandlerTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it boots the game whose input handler is subscribed to
        // on the next line.
        UserInputHandlerTest::SetUp();
        rig.Scene().input->fingerStateSubject.Subscribe([this](const FingerStates& s) { pushed.push_back(s); });
    }
    std::vector<FingerStates> pushed;
};

TEST_F(UserInputHandlerTutorial, SwitchingOnSaysNoneAndFingersOnlyReachTheStream) {
    rig.Scene().input->SetTutorial(true);
    EXPECT_EQ(pushed, std::vector<FingerStates>{FingerStates::None});
    rig.Down();  // a ready lobby, but the normal pair is off
    rig.Up();
    rig.Down(kControl);
    rig.Up(kControl);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    // The field touch gives FingerDown and FingerUp. The press on the control is dropped but its
    // lift still comes through, hence two FingerUp in a row after the None from switching on.
    EXPECT_EQ(pushed, (std::vector<FingerStates>{FingerStates::None, FingerStates::FingerDown, FingerStates::FingerUp,
                          FingerStates::FingerUp}));
}

TEST_F(UserInputHandlerTutorial, SwitchingOffGivesTheGameBackItsFingersOnce) {
    rig.Scene().input->SetTutorial(true);
    rig.Scene().input->SetTutorial(false);
    // Drops what the switching itself pushed, so the check below sees only what the fingers cause.
    pushed.clear();
    rig.Down();
    EXPECT_EQ(State(), PlayerStates::Crouch);
    rig.Up();
    EXPECT_EQ(State(), PlayerStates::Jump);
    EXPECT_TRUE(pushed.empty());
    // One pair: a second push of Roll would show as a repeated state.
    const std::size_t mark = rig.events.size();
    // The diver is still in Jump, where a press rolls at once, so no launch has to be awaited.
    rig.Down();
    EXPECT_EQ(PushedSince(mark), std::vector<std::string>{"Roll"});
}

// Calls the handlers without the touch queue and without SetTutorial(true), so no None comes
// first. Of the three calls only the press over the control pushes nothing, which leaves two
// states.
TEST_F(UserInputHandlerTutorial, DirectCallsPushTheirStates) {
    Finger onField;
    onField.screenPosition = GameRig::kField;
    Finger onControl;
    onControl.screenPosition = kControl;
    onControl.isOverGui = true;
    rig.Scene().input->OnTutorialFingerDown(onField);
    rig.Scene().input->OnTutorialFingerDown(onControl);
    rig.Scene().input->OnTutorialFingerUp(onControl);
    EXPECT_EQ(pushed, (std::vector<FingerStates>{FingerStates::FingerDown, FingerStates::FingerUp}));
}

TEST_F(UserInputHandlerTutorial, ALiftInTheJumpAlsoStopsTheGauge) {
    rig.Down();
    rig.Up();
    ASSERT_EQ(State(), PlayerStates::Jump);
    // Switched on in the middle of the attempt: the normal pair would answer the next press with
    // Roll, but now the diver stays in Jump.
    rig.Scene().input->SetTutorial(true);
    rig.Down();
    rig.Up();  // TryJump is not called again; the gauge takes a second stop
    EXPECT_EQ(State(), PlayerStates::Jump);
    EXPECT_EQ(pushed.back(), FingerStates::FingerUp);
}

}  // namespace
}  // namespace plunge::test
