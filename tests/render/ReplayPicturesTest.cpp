#include "render/GamePicture.h"

#include "app/GameSession.h"
#include "app/OffscreenDrawing.h"
#include "app/Replay.h"
#include "app/ReplayView.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
constexpr glm::vec2 kField{540.0f, 1300.0f};
constexpr int kBound = 60 * 60;
// A pixel counts as changed when a channel moves this much.
constexpr int kChanged = 32;

// The replay after the entry, drawn twice a second apart: the eye has gone round the splash, so
// the pictures differ over much of the screen, and both say what they are.
TEST(ReplayPicturesTest, TheReplaysEyeCirclesTheSplash) {
    const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    Replay dive;
    dive.stage = 1;
    dive.fingers = {{0, ReplayFinger::Down, kField},
                    {36, ReplayFinger::Up, kField},
                    {54, ReplayFinger::Down, kField},
                    {120, ReplayFinger::Up, kField}};
    ReplayView view(inputs, dive, inputs.assets.looks.table, false);
    OffscreenDrawing drawing(kWidth, kHeight);
    const auto draw = [&] {
        DrawFrame frame;
        view.Collect(frame, {kWidth, kHeight});
        drawing.GetRenderer().Draw(frame, drawing.Viewport());
        return test::GamePicture(kWidth, kHeight, drawing.ReadPixels(drawing.Viewport()));
    };
    const auto showFor = [&](double seconds) {
        for (int i = 0; i < kBound && !view.Done() && !(view.SinceEntry() && *view.SinceEntry() >= seconds); ++i)
            view.Step();
        ASSERT_FALSE(view.Done()) << "the replay ended before " << seconds << " s after the entry";
    };
    ASSERT_NO_FATAL_FAILURE(showFor(0.25));
    const test::GamePicture first = draw();
    // A second of shown time on.
    for (int i = 0; i < 60; ++i) view.Step();
    const test::GamePicture second = draw();
    first.KeepAs("ReplayOrbit1");
    second.KeepAs("ReplayOrbit2");
    for (const test::GamePicture* picture : {&first, &second}) {
        EXPECT_GT(picture->DistinctColours(), 500);
        EXPECT_LT(picture->CommonestShare(), 0.5f);
    }
    EXPECT_GT(second.CountDiffering(first, first.Whole(), kChanged), first.Area(first.Whole()) / 5);
    // The label's plate at the top is the same in both.
    const UiRect label{{kWidth / 2.0f - 60.0f, kHeight - 115.0f}, {120.0f, 30.0f}};
    EXPECT_LT(second.CountDiffering(first, label, kChanged), first.Area(label) / 10);
}

}  // namespace
}  // namespace plunge
