/*
 * Plays whole attempts from crouch to landing and checks how they end. `Fly` does the shared work:
 * it holds the crouch for a number of frames, jumps, and steps until the attempt leaves play,
 * noting the launch and end frames. The hold length decides the power, and so whether the diver
 * reaches the goal or crashes. Tests that need to act during the flight pass a callback.
 */
#include "diver/DiverRig.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "diver/PlayerDisplay.h"
#include "engine/physics/Rigidbody.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// A whole attempt through the game flow: crouch for `holdFrames`, jump, then play until the
// attempt ends (at most 15 s).
struct Flight {
    // Both frames count from the first step after the jump, and -1 means that it never happened.
    int launchFrame = -1;
    int endFrame = -1;
};

Flight Fly(DiverRig& rig, int holdFrames, const std::function<void(int framesSinceLaunch)>& inAir = nullptr) {
    rig.StartAttempt();
    rig.gameManager->TryCrouch();
    rig.world.Step(holdFrames);
    rig.gameManager->TryJump();
    Flight flight;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        rig.world.Step();
        // The test for a negative value keeps the first launch frame, since the event stays in the
        // trace from then on.
        if (flight.launchFrame < 0 && !rig.Events("launch").empty()) flight.launchFrame = frame;
        // Runs once per frame from the launch itself, with 0 first, and still runs in the frame
        // that ends the attempt because the end is checked after it.
        if (flight.launchFrame >= 0 && inAir) inAir(frame - flight.launchFrame);
        if (rig.gameManager->SubGameState() != SubGameStates::InGame_Play) {
            flight.endFrame = frame;
            break;
        }
    }
    return flight;
}

class AnyBend : public ::testing::TestWithParam<int> {};

// The strength may vary, but each hold must give exactly one launch and an end within the 900
// frames that `Fly` allows.
TEST_P(AnyBend, AReleasedBoardAlwaysLaunchesAndTheAttemptEnds) {
    DiverRig rig;
    const Flight flight = Fly(rig, GetParam());
    EXPECT_GE(flight.launchFrame, 0);
    EXPECT_GE(flight.endFrame, 0);
    EXPECT_EQ(rig.Events("launch").size(), 1u);
}

// From a tap (bend 0.02, released 0.28 s later) to a bend held past its end.
INSTANTIATE_TEST_SUITE_P(Diver, AnyBend, ::testing::Values(1, 3, 12, 20, 40, 60, 90),
    [](const auto& info) { return "Frames" + test::ParamName(info.param); });

TEST(Flight, MidPowerReachesTheGoalInTwoToThreeSeconds) {
    DiverRig rig;
    const Flight flight = Fly(rig, 40);
    ASSERT_EQ(rig.Events("entry").size(), 1u);
    const float seconds = static_cast<float>(flight.endFrame - flight.launchFrame) / 60.0f;
    EXPECT_GT(seconds, 2.0f);
    EXPECT_LT(seconds, 3.0f);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Success);  // no missions
}

TEST(Flight, TheDivePoseSlowsTheSpinWithinAThirdOfASecond) {
    DiverRig rig;
    Player* player = nullptr;
    float atDive = 0.0f;
    float later = 0.0f;
    Fly(rig, 40, [&](int frames) {
        player = rig.gameManager->ActivePlayer();
        // Read before any state change in the same frame, so `atDive` is the spin that the roll
        // had built up.
        const float spin = glm::length(player->Display().Body().AngularVelocity());
        if (frames == 0) player->playerStateSubject.OnNext(PlayerStates::Roll);
        if (frames == 60) {
            atDive = spin;
            player->playerStateSubject.OnNext(PlayerStates::Dive);
        }
        // 18 frames after the dive pose, which is 0.3 s. A flight at this power lasts over 120
        // frames, so the diver is still in the air.
        if (frames == 78) later = spin;
    });
    EXPECT_GT(atDive, 4.0f);
    EXPECT_LT(later, atDive * 0.6f);
}

TEST(Flight, AMissOfTheGoalCrashesOnTheGround) {
    DiverRig rig;
    // A hold of 90 frames gives more power than the 40 that reach the goal, so the diver misses
    // the water.
    Fly(rig, 90);
    EXPECT_EQ(rig.gameManager->SubGameState(), SubGameStates::InGame_Fail);
    EXPECT_TRUE(rig.Events("entry").empty());
    EXPECT_EQ(rig.Events("crash").size(), 1u);
}

}  // namespace
}  // namespace plunge::test
