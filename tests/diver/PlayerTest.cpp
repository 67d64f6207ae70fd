/*
 * Drives a diver built by DiverRig and checks how the player reacts to its states. One group turns
 * the body by hand, a frame at a time, and watches flips, pitch and shadow. The rest push states
 * through the player's or the game manager's subject and read the result, at once where the
 * handler does the work and after world steps where it takes time. Each test builds its own rig,
 * and StartAttempt has to come first because it hands out the Player.
 */
#include "diver/DiverRig.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// Positive angles about this axis pitch the body forward, so a forward somersault runs from 0 up
// to 360 degrees.
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// A diver in the air whose pitch the test sets frame by frame: no physics turns it.
class AirborneDiver : public ::testing::Test {
protected:
    // The initialisers run in declaration order: rig, then player from it, then body from player.
    // A kinematic body with no rolling torque keeps whatever rotation Frame gives it, and pushing
    // Dive makes the following frames airborne ones.
    AirborneDiver() : player(rig.StartAttempt()), body(player.Display()) {
        body.Body().SetKinematic(true);
        rig.settings.rollingTorque = 0.0f;
        player.playerStateSubject.OnNext(PlayerStates::Dive);
    }
    // One frame with the body turned `degrees` forward from upright.
    void Frame(float degrees) {
        // Replaces the rotation instead of adding to it, so `degrees` is absolute and 370 is the
        // same orientation as 10.
        body.GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), kRight));
        rig.world.Step();
    }

    // Must stay above the two references, which are bound to objects living in its world.
    DiverRig rig;
    Player& player;
    PlayerDisplay& body;
};

// A flip counts when the reading wraps past upright, not when some total of degrees is reached:
// nothing at 350, one at 360, and the second only after the next full turn to 720.
TEST_F(AirborneDiver, OneForwardSomersaultCountsOnceWhenUprightAgain) {
    for (float turn = 0.0f; turn <= 350.0f; turn += 10.0f) Frame(turn);
    EXPECT_EQ(rig.stage->Flip(), 0);
    Frame(360.0f);
    EXPECT_EQ(rig.stage->Flip(), 1);
    EXPECT_EQ(body.GetAnimator().GetInteger("FlipCount"), 1);
    for (float turn = 370.0f; turn <= 720.0f; turn += 10.0f) Frame(turn);
    EXPECT_EQ(rig.stage->Flip(), 2);
    EXPECT_EQ(rig.Events("flip").size(), 2u);
}

// Going from 10 to -10 makes the reading jump up to 350, the reverse of a forward wrap, so it must
// not count.
TEST_F(AirborneDiver, ABackwardTurnThroughUprightCountsNothing) {
    Frame(10.0f);
    Frame(-10.0f);  // 350
    Frame(-30.0f);  // 330
    EXPECT_EQ(rig.stage->Flip(), 0);
}

// Readings of 350 and then 10 would look like a forward wrap if they were compared. Fail comes
// between them, so they are not two airborne frames in a row.
TEST_F(AirborneDiver, OnlyConsecutiveAirborneFramesCount) {
    Frame(-10.0f);  // 350
    player.playerStateSubject.OnNext(PlayerStates::Fail);
    Frame(10.0f);
    EXPECT_EQ(rig.stage->Flip(), 0);
}

TEST_F(AirborneDiver, TheFirstAirborneFrameNeverCompletesAFlip) {
    // The last reading starts at 0, so a first reading of 5 compares with 0.
    Frame(5.0f);
    EXPECT_EQ(rig.stage->Flip(), 0);
    EXPECT_NEAR(player.PlayerAngle(), 5.0f, 1e-3f);
}

// At 25 above the goal the shadow has full scale and half opacity; at 60 both are 0. It stays
// under the body in x and z, half a unit above the goal's height.
TEST_F(AirborneDiver, ShadowScalesAndFadesWithHeightAboveTheGoal) {
    const float water = DiverRig::kGoalPosition.y;
    const SpriteRenderer& shadow = *player.GetGameObject().GetComponentInChildren<SpriteRenderer>();
    body.GetTransform().SetPosition(glm::vec3(1.0f, water + 25.0f, 2.0f));
    rig.world.Step();
    EXPECT_NEAR(shadow.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(shadow.Color().w, 0.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(shadow.GetTransform().Position(), glm::vec3(1.0f, water + 0.5f, 2.0f)), 0.0f, 1e-4f);
    body.GetTransform().SetPosition(glm::vec3(1.0f, water + 60.0f, 2.0f));
    rig.world.Step();
    EXPECT_NEAR(shadow.GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(shadow.Color().w, 0.0f, 1e-4f);
}

struct TickCase {
    float holdSeconds;
    int ticks;
};

class CrouchTicks : public ::testing::TestWithParam<TickCase> {};

// Held for 2 s without a limit there would be 17 ticks (2 / 0.12 is 16.7, plus the one at 0). The
// cap of 13 ends them at 1.44 s.
TEST_P(CrouchTicks, OneSelectionEvery012sUntilTheJumpOrForThirteen) {
    DiverRig rig;
    rig.StartAttempt();
    // Counted as a difference, so selections recorded while the attempt started do not matter.
    const int before = rig.HapticCount("selection");
    rig.gameManager->TryCrouch();
    // Whole frames: the jump comes in the first frame at or past the hold time.
    const int frames = static_cast<int>(std::ceil(GetParam().holdSeconds * 60.0f - 1e-3f));
    // For 0.5 s this is 30 frames; the small amount taken off before rounding up keeps float noise
    // from making it 31.
    rig.world.Step(frames);
    rig.gameManager->TryJump();
    // Two more seconds, in which ticks that wrongly outlived the jump would show up in the count.
    rig.world.Step(120);
    EXPECT_EQ(rig.HapticCount("selection") - before, GetParam().ticks);
}

// Released at 0.5 s: ticks at 0, 0.12, 0.24, 0.36 and 0.48 s. Held 2 s: all 13.
INSTANTIATE_TEST_SUITE_P(Diver, CrouchTicks, ::testing::Values(TickCase{0.5f, 5}, TickCase{2.0f, 13}),
    [](const auto& info) { return "Hold" + test::ParamName(info.param.holdSeconds); });

TEST(Player, EveryPushIsTracedAndStoredAfterItsEntryActions) {
    DiverRig rig;
    Player& player = rig.StartAttempt();
    // Starts at a state this test does not push, so the check below passes only if the subscriber
    // ran after Crouch was stored.
    PlayerStates seenInEntry = PlayerStates::Success;
    // A later subscriber still sees the stored state, set as the last step of the handler.
    player.playerStateSubject.Subscribe([&](const PlayerStates&) { seenInEntry = player.PlayerState(); });
    rig.gameManager->TryCrouch();
    EXPECT_EQ(seenInEntry, PlayerStates::Crouch);
    EXPECT_EQ(rig.PlayerStatesSeen(), (std::vector<std::string>{"Idle", "Crouch"}));
    // The animator receives the state as a number, and Crouch is 1.
    EXPECT_EQ(player.Display().GetAnimator().GetInteger("PlayerState"), 1);
}

TEST(Player, JumpReadsTheBendBeforeTheBoardIsReleased) {
    DiverRig rig;
    Player& player = rig.StartAttempt();
    rig.gameManager->TryCrouch();
    rig.world.Step(30);
    // Read before TryJump, because the jump lets go of the board and a later reading need not
    // match the bend used for the direction.
    const float bend = rig.stage->divingBoard->GetBendPercent();
    rig.gameManager->TryJump();
    EXPECT_NEAR(glm::length(player.Display().JumpDirection()), bend, 1e-5f);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Jump);
}

TEST(Player, FailFreezesTheBodyAndHidesTheShadow) {
    DiverRig rig;
    Player& player = rig.StartAttempt();
    // Pushed on the game manager, not the player, so this also covers the path from the sub-state
    // to the player's own state.
    rig.gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Fail);
    EXPECT_TRUE(player.Display().Body().IsKinematic());
    EXPECT_FALSE(player.Display().GetAnimator().Enabled());
    // The search has to include inactive objects, since the shadow is switched off by now.
    EXPECT_FALSE(player.GetGameObject().GetComponentInChildren<SpriteRenderer>(true)->GetGameObject().ActiveSelf());
}

TEST(Player, SuccessOnAChallengeStageSinksTheBody) {
    DiverRig rig;
    rig.stage->SetIsChallenge(true);
    Player& player = rig.StartAttempt();
    const glm::vec3 start = player.DisplayTrasform().Position();
    player.playerStateSubject.OnNext(PlayerStates::Success);
    // 2.5 s, enough for the body to finish sinking by 12 units.
    rig.world.Step(150);
    EXPECT_NEAR(player.DisplayTrasform().Position().y, start.y - 12.0f, 1e-3f);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Success);  // no missions: cleared
}

// The one mission wants a flip and none was made, so judging inside Success pushes Fail. That
// inner push is handled and stored first; then the outer handler reaches its last step and stores
// Success over it.
TEST(Player, AFailedJudgementInsideSuccessLeavesSuccessStored) {
    DiverRig rig;
    Mission flips;
    flips.mission = MissionTypes::Flip;
    flips.score = 1;
    rig.stage->missions.push_back(flips);
    Player& player = rig.StartAttempt();
    player.playerStateSubject.OnNext(PlayerStates::Success);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Fail);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Success);
    // Traced as each push begins: Success, then the Fail pushed inside its entry.
    const std::vector<std::string> seen = rig.PlayerStatesSeen();
    // Only the last two entries are compared, so states traced earlier in the attempt do not
    // matter.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 2, seen.end()), (std::vector<std::string>{"Success", "Fail"}));
}

TEST(Player, TheFireFollowsTheBodyThenShrinksAwayOnce) {
    DiverRig rig;
    Player& player = rig.StartAttempt();
    GameObject& fire = player.GetGameObject().GetTransform().Find("Fire")->GetGameObject();
    EXPECT_FALSE(fire.ActiveSelf());
    player.ShowPlayerFire();
    player.DisplayTrasform().SetPosition(glm::vec3(2.0f, 30.0f, 4.0f));
    rig.world.Step();
    EXPECT_TRUE(fire.ActiveSelf());
    EXPECT_NEAR(glm::distance(fire.GetTransform().Position(), player.DisplayTrasform().Position()), 0.0f, 0.1f);
    // 60 frames shown and 90 shrinking, with 5 to spare.
    rig.world.Step(60 + 95);  // 1 s shown, 1.5 s shrinking
    EXPECT_FALSE(fire.ActiveSelf());
    player.ShowPlayerFire();
    EXPECT_TRUE(fire.ActiveSelf());
    // The shrinking ended at scale 0 and showing the fire again does not reset that.
    EXPECT_EQ(fire.GetTransform().LocalScale(), glm::vec3(0.0f));
}

TEST(Player, IdlePlaysOneOfTheDances) {
    for (std::uint32_t seed = 0; seed < 6; ++seed) {
        DiverRig rig;
        // Seeded before StartAttempt, because entering Idle there is what picks the dance.
        rig.world.GetRandom().Seed(seed);
        Player& player = rig.StartAttempt();
        const std::string state(player.Display().GetAnimator().GetCurrentStateInfo().name);
        EXPECT_TRUE(state == "dance_0" || state == "dance_1" || state == "dance_2") << state;
    }
}

TEST(Player, DestroyPlayerTakesTheWholeDiver) {
    DiverRig rig;
    Player& player = rig.StartAttempt();
    // The handle is taken first, since `player` must not be used once it is destroyed; a handle
    // can still be asked whether its object lives.
    const Handle<GameObject> root = player.GetGameObject().GetHandle();
    player.DestroyPlayer();
    EXPECT_FALSE(root.Alive());
}

}  // namespace
}  // namespace plunge::test
