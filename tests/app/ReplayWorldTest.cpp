/*
 * Plays a replay built by hand in a ReplayWorld and expects it to start at frame 0 and come to a
 * successful verdict within a bounded time.
 */
#include "app/DataHash.h"
#include "app/GameVersion.h"
#include "app/ReplayWorld.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

const GameSession::Inputs& Inputs() {
    static const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    return inputs;
}

// Two presses: one from frame 0 to `crouch`, one from `rollAt` lasting `rollFor` frames. Dive(3,
// 36, 60, 40) puts its events at 0, 36, 60 and 100; `crouch` has to lie before `rollAt` to keep
// them in order.
Replay Dive(int stage, int crouch, int rollAt, int rollFor) {
    Replay replay;
    replay.stage = stage;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = DataHash(Inputs().assets);
    const glm::vec2 field{540.0f, 1300.0f};
    replay.fingers = {{0, ReplayFinger::Down, field},
                      {crouch, ReplayFinger::Up, field},
                      {rollAt, ReplayFinger::Down, field},
                      {rollAt + rollFor, ReplayFinger::Up, field}};
    return replay;
}

TEST(ReplayWorld, PlaysADiveFromTheStagesLobbyToItsVerdict) {
    ReplayWorld world(Inputs(), Dive(3, 36, 60, 40));
    EXPECT_EQ(world.Frame(), 0);
    const std::optional<SolveOutcome>& outcome = world.Run();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->power);
    EXPECT_TRUE(world.Finished());
    // 480 frames, 8 seconds at 60 a second, so a run that drifts on long after the dive does not
    // pass.
    EXPECT_LT(world.Frame(), 60 * 8);
}

}  // namespace
}  // namespace plunge
