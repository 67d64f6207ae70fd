// No frame of an attempt allocates: the real game, played headless, with every heap allocation of
// the process counted (operator new, Bullet's and SQLite's own hooks).
#include "core/GameManager.h"
#include "game/HeadlessGame.h"
#include "stages/StageManager.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace plunge::bench {
namespace {

// One attempt's fingers after the launch: when the roll starts and ends, in frames.
struct Dive {
    int stage;
    int crouchFrames;
    int rollFrom;  // -1: no roll, the diver enters as he left the board
    int rollUntil;
};

constexpr int kAttemptFrames = 60 * 20;

// A cleared stage (flips, a graded entry, the success effect), a failed one and a flop.
constexpr Dive kDives[] = {
    {1, 36, 18, 78},
    {1, 36, 18, 78},
    {1, 20, -1, -1},
    {2, 50, 10, 110},
    {2, 36, 18, 78},
};

void Play(HeadlessGame& game, const Dive& dive) {
    game.Scene().stageManager->CustomStage().SetValue(dive.stage);
    game.Launch(dive.crouchFrames);
    for (int frame = 0; frame < kAttemptFrames && game.Game().SubGameState() == SubGameStates::InGame_Play; ++frame) {
        if (frame == dive.rollFrom) game.Down();
        if (frame == dive.rollUntil) game.Up();
        game.Frame();
    }
    ASSERT_NE(game.Game().SubGameState(), SubGameStates::InGame_Play) << "the attempt on stage " << dive.stage << " never ended";
}

TEST(AttemptAllocationTest, NoFrameOfAnAttemptAllocates) {
#ifdef PLUNGE_SANITIZED
    GTEST_SKIP() << "the sanitizers replace the allocator, so the counting hooks do not see every allocation";
#endif
    HeadlessGame game(HeadlessGame::ShippedAssets());
    const std::uint64_t sqliteBefore = SqliteAllocationCount();
    for (const Dive& dive : kDives) {
        ASSERT_NO_FATAL_FAILURE(Play(game, dive));
    }
    EXPECT_EQ(SqliteAllocationCount() - sqliteBefore, 0u) << "SQLite outgrew its arena, in play or in the lobby";
    const HeadlessGame::AttemptFrames& attempts = game.Attempts();
    ASSERT_GT(attempts.frames, 0);
    // None at all. SQLite and Bullet allocate from their arenas, which a session never outgrows;
    // pools, kept buffers and room made up front serve everything else an attempt does.
    EXPECT_EQ(attempts.worst, 0u);
    EXPECT_EQ(attempts.allocating, 0) << "of " << attempts.frames << " attempt frames";
}

}  // namespace
}  // namespace plunge::bench
