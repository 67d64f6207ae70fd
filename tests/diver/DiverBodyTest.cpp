/*
 * Checks the diver's body on its own: how its pitch is read and scored, which launch vector a
 * given bend produces, and what leaving the launch volume does. Each test opens an attempt on a
 * `DiverRig` and then drives the `PlayerDisplay` directly, by setting its rotation, its force or
 * the player state, or by calling `OnTriggerExit` by hand. Effects are read back from the
 * rigidbody, the colliders and the trace events that the rig records.
 */
#include "diver/DiverRig.h"
#include "diver/CollisionChecker.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "diver/RagDollHandler.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Sets the rotation outright instead of adding to it, so a test can call this several times and
// each angle still counts from upright.
void Pitch(PlayerDisplay& body, float degrees) {
    body.GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), kRight));
}

struct PitchCase {
    float turn;     // degrees about the right axis from upright; positive tips forward down
    float reading;  // 0..360
};

class PitchReading : public ::testing::TestWithParam<PitchCase> {};

// The reading follows how far the forward axis dips, not how far the body has turned, so it folds
// back past 90. A turn of 135 leaves the axis 45 degrees below level and reads 45; a turn of 200
// lifts it 20 above level, which is -20 and wraps to 340.
TEST_P(PitchReading, IsTheForwardAxisElevationShiftedIntoAFullCircle) {
    DiverRig rig;
    PlayerDisplay& body = rig.StartAttempt().Display();
    Pitch(body, GetParam().turn);
    EXPECT_NEAR(body.FlipRotationX(), GetParam().reading, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Diver, PitchReading,
    ::testing::Values(PitchCase{0.0f, 0.0f}, PitchCase{10.0f, 10.0f}, PitchCase{-10.0f, 350.0f},
        PitchCase{90.0f, 90.0f}, PitchCase{135.0f, 45.0f}, PitchCase{180.0f, 0.0f}, PitchCase{200.0f, 340.0f},
        PitchCase{270.0f, 270.0f}, PitchCase{355.0f, 355.0f}, PitchCase{365.0f, 5.0f}),
    [](const auto& info) { return "Turn" + test::ParamName(info.param.turn); });

// The two expected scores fit 10 * (1 - tilt / angleChecker): 10 degrees of 40 gives 7.5, rounded
// to 8, and a level axis gives the full 10.
TEST(DiverBody, AccuracyReadsTheTiltEitherWayFromLevel) {
    DiverRig rig;
    PlayerDisplay& body = rig.StartAttempt().Display();
    Pitch(body, 10.0f);
    const int down = body.GetAccuracy();
    Pitch(body, -10.0f);
    EXPECT_EQ(body.GetAccuracy(), down);
    EXPECT_EQ(down, 8);  // angleChecker 40: round(7.5)
    // Upside down, the forward axis is level again, so a half turn scores like upright.
    Pitch(body, 180.0f);
    EXPECT_EQ(body.GetAccuracy(), 10);
}

struct LaunchCase {
    float bend;
    float scale;
};

class LaunchVector : public ::testing::TestWithParam<LaunchCase> {};

// With `upForce` at 1 the up and forward parts are equal, hence (0, 1, 1) / sqrt(2). The length is
// the bend, but not below 0.2: a bend of 0.1 or 0 still gives 0.2.
TEST_P(LaunchVector, ForwardTiltedUpByUpForceAndScaledByTheClampedBend) {
    DiverRig rig;
    rig.settings.upForce = 1.0f;
    PlayerDisplay& body = rig.StartAttempt().Display();
    body.SetForce(GetParam().bend);
    const glm::vec3 expected = glm::vec3(0.0f, 1.0f, 1.0f) / std::sqrt(2.0f) * GetParam().scale;
    EXPECT_NEAR(glm::distance(body.JumpDirection(), expected), 0.0f, 1e-5f);
    // Until the launch the body may not drift sideways or forward, nor turn.
    EXPECT_TRUE(Has(body.Body().Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ));
    EXPECT_TRUE(Has(body.Body().Constraints(), RigidbodyConstraints::FreezeRotation));
}

INSTANTIATE_TEST_SUITE_P(Diver, LaunchVector,
    ::testing::Values(LaunchCase{1.0f, 1.0f}, LaunchCase{0.5f, 0.5f}, LaunchCase{0.1f, 0.2f}, LaunchCase{0.0f, 0.2f}),
    [](const auto& info) { return "Bend" + test::ParamName(info.param.bend); });

// `rig` has to stay declared ahead of `player` and `body`: members initialise in declaration
// order, and both references are taken from the attempt that the rig starts.
class LaunchGuard : public ::testing::Test {
protected:
    LaunchGuard() : player(rig.StartAttempt()), body(player.Display()) {
        GameObject& volume = rig.world.GetScene().CreateObject("Volume");
        volume.SetLayer(PhysicsLayers::kLaunchVolume);
        launch = &volume.AddComponent<BoxCollider>();
        GameObject& other = rig.world.GetScene().CreateObject("Other");
        other.SetLayer(PhysicsLayers::kWater);
        elsewhere = &other.AddComponent<BoxCollider>();
    }
    int Launches() const { return static_cast<int>(rig.Events("launch").size()); }

    DiverRig rig;
    Player& player;
    PlayerDisplay& body;
    BoxCollider* launch = nullptr;
    BoxCollider* elsewhere = nullptr;
};

TEST_F(LaunchGuard, LeavingTheLaunchVolumeAfterTheJumpLaunchesOnce) {
    player.playerStateSubject.OnNext(PlayerStates::Jump);
    // A collider on another layer must not count, even though the player has already jumped.
    body.OnTriggerExit(*elsewhere);
    EXPECT_EQ(Launches(), 0);
    body.OnTriggerExit(*launch);
    // The first exit has moved the player on to Dive, so a repeated exit adds no second launch.
    body.OnTriggerExit(*launch);
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(player.PlayerState(), PlayerStates::Dive);
    EXPECT_EQ(body.Body().Constraints(), RigidbodyConstraints::FreezeRotation);
    // In flight the single capsule gives way to the ragdoll parts, which must all have moved to
    // the flight layer.
    EXPECT_FALSE(body.GetGameObject().GetComponent<CapsuleCollider>()->Enabled());
    for (CollisionChecker* part : body.GetGameObject().GetComponent<RagDollHandler>()->Checkers()) {
        EXPECT_EQ(part->GetGameObject().Layer(), PhysicsLayers::kFlight);
    }
}

TEST_F(LaunchGuard, NeverFromTheBoardNorAfterTheAttemptEnded) {
    for (PlayerStates state : {PlayerStates::Idle, PlayerStates::Crouch, PlayerStates::Fail, PlayerStates::Success}) {
        // Fail and Success are set directly: their entry actions end the attempt.
        if (state == PlayerStates::Fail) rig.gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
        if (state != PlayerStates::Fail && state != PlayerStates::Success) player.playerStateSubject.OnNext(state);
        body.OnTriggerExit(*launch);
        EXPECT_EQ(Launches(), 0) << ToString(state);
    }
    EXPECT_EQ(player.PlayerState(), PlayerStates::Fail);
}

// With a bend of 1 the launch speed is `jumpForce`, 14 in the rig. The 30 given upwards beforehand
// is more than twice that, so any of it left over or added would show.
TEST_F(LaunchGuard, TheLaunchSpeedReplacesWhateverTheBoardGave) {
    player.playerStateSubject.OnNext(PlayerStates::Jump);
    body.SetForce(1.0f);
    // Thrown up off the board by its spring.
    body.GetTransform().SetPosition(body.GetTransform().Position() + glm::vec3(0.0f, 0.3f, 0.0f));
    body.Body().SetVelocity(glm::vec3(0.0f, 30.0f, 0.0f));
    body.OnTriggerExit(*launch);
    const TraceValue::List velocity = rig.Events("launch").front().fields["velocity"].Items();
    const glm::vec3 expected = body.JumpDirection() * rig.settings.jumpForce;
    EXPECT_NEAR(static_cast<float>(velocity[1].Number()), expected.y, 1e-4f);
    // Three frames of gravity take about 9.81 * 0.05 = 0.5 off the vertical speed, which the
    // tolerance of 1 covers.
    rig.world.Step(3);
    EXPECT_NEAR(glm::length(body.Body().Velocity() - expected), 0.0f, 1.0f);  // a few steps of gravity
}

}  // namespace
}  // namespace plunge::test
