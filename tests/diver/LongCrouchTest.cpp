/*
 * Checks that a very long press neither moves the diver off the board nor weakens the launch. It
 * runs on the full `GameRig`, pressing and releasing through `Down` and `Up`, on several stages
 * and for holds of up to a minute.
 */
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/scene/Transform.h"
#include "support/GameRig.h"
#include "stages/Stage.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

struct HoldCase {
    int stage;
    int seconds;
};

class LongCrouch : public ::testing::TestWithParam<HoldCase> {};

// However long the finger holds, the diver stays where it stood and the release launches at
// full power; the attempt then ends.
TEST_P(LongCrouch, TheDiverStaysOnTheBoardAndTheReleaseLaunchesAtFullPower) {
    GameRig rig;
    rig.Boot();
    rig.Game().SetCurrentStage(GetParam().stage);
    rig.EnterLobby();
    // Taken before the press, as the reference for the diver's position after the hold.
    const glm::vec3 stand = rig.Game().ActiveStage()->standPoint->Position();
    rig.Down();
    rig.world.Step(GetParam().seconds * 60);
    const glm::vec3 body = rig.Game().ActivePlayer()->DisplayTrasform().Position();
    // Only x and z must hold still; the height is checked separately, because it does change.
    EXPECT_NEAR(body.x, stand.x, 1e-3f);
    EXPECT_NEAR(body.z, stand.z, 1e-3f);
    EXPECT_LT(body.y, stand.y) << "the body rides the bent board down";
    EXPECT_EQ(rig.Game().ActivePlayer()->PlayerState(), PlayerStates::Crouch);
    rig.Up();
    // Steps until the attempt leaves play, for at most 900 frames; the last check tells whether it
    // ended or ran out.
    for (int frame = 0; frame < 15 * 60 && rig.Game().SubGameState() == SubGameStates::InGame_Play; ++frame) {
        rig.world.Step();
    }
    const auto launches = rig.Events("launch");
    ASSERT_EQ(launches.size(), 1u);
    // Exactly 1, so extra holding time must add nothing beyond full power.
    EXPECT_EQ(launches[0].fields["power"].Number(), 1.0);
    EXPECT_NE(rig.Game().SubGameState(), SubGameStates::InGame_Play) << "the attempt ends within 15 s of the release";
}

INSTANTIATE_TEST_SUITE_P(Diver, LongCrouch,
    ::testing::ValuesIn([] {
        std::vector<HoldCase> cases;
        // Four stages by four hold times give 16 cases, each booting a game of its own.
        for (int stage : {1, 13, 25, 35}) {
            for (int seconds : {2, 3, 10, 60}) cases.push_back({stage, seconds});
        }
        return cases;
    }()),
    [](const auto& info) {
        return "Stage" + std::to_string(info.param.stage) + "Hold" + std::to_string(info.param.seconds) + "s";
    });

}  // namespace
}  // namespace plunge::test
