// Gathering what a frame shows, and the frame between two logic frames, allocate nothing once
// the first frame has made room: in the lobby and through a whole attempt to its result.
#include "app/GameFrameSource.h"
#include "core/GameManager.h"
#include "engine/render/FrameInterpolation.h"
#include "game/HeadlessGame.h"
#include "stages/StageManager.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <utility>

namespace plunge::bench {
namespace {

constexpr int kLobbyFrames = 30;
constexpr int kAttemptFrames = 60 * 20;
// After the attempt: the result panel and its effects.
constexpr int kResultFrames = 120;

TEST(DrawFrameAllocationTest, ASteadyFrameIsCollectedAndInterpolatedWithoutAllocating) {
#ifdef PLUNGE_SANITIZED
    GTEST_SKIP() << "the sanitizers replace the allocator, so the counting hooks do not see every allocation";
#endif
    const GameAssets& assets = HeadlessGame::ShippedAssets();
    HeadlessGame game(assets);
    game.Scene().stageManager->CustomStage().SetValue(1);
    game.ReachLobby();
    GameFrameSource source(game.GetWorld(), game.Scene(), assets.looks.table);
    DrawFrame previous;
    DrawFrame current;
    DrawFrame shown;
    source.Collect(previous);
    source.Collect(current);
    InterpolateFrame(previous, current, 0.5f, shown);

    std::uint64_t made = 0;
    int frames = 0;
    auto drawFrame = [&] {
        game.Frame();
        std::swap(previous, current);
        const std::uint64_t before = AllAllocationCount();
        source.Collect(current);
        InterpolateFrame(previous, current, 0.5f, shown);
        made += AllAllocationCount() - before;
        ++frames;
    };
    for (int i = 0; i < kLobbyFrames; ++i) drawFrame();
    game.Launch(36);
    for (int i = 0; i < kAttemptFrames && game.Game().SubGameState() == SubGameStates::InGame_Play; ++i) {
        if (i == 18) game.Down();
        if (i == 78) game.Up();
        drawFrame();
    }
    ASSERT_NE(game.Game().SubGameState(), SubGameStates::InGame_Play) << "the attempt never ended";
    for (int i = 0; i < kResultFrames; ++i) drawFrame();
    EXPECT_EQ(made, 0u) << "over " << frames << " frames";
    EXPECT_FALSE(current.billboards.empty() && current.meshes.empty());
}

}  // namespace
}  // namespace plunge::bench
