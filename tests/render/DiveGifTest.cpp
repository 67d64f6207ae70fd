#include "render/GamePicture.h"
#include "support/GameRig.h"

#include "app/DiveGif.h"
#include "app/OffscreenDrawing.h"
#include "core/GameManager.h"
#include "diver/Player.h"
#include "engine/platform/gif/GifAnimation.h"
#include "engine/platform/gif/GiflibWriter.h"
#include "engine/platform/gl/GlPictureRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// Stage 1's clean dive as the game pictures play it, in logic frames.
constexpr int kCrouchFrames = 36;
constexpr int kRollDelayFrames = 18;
constexpr int kRollFrames = 66;
// From the verdict to the end of the dive: the result wait.
constexpr int kAfterVerdict = 60;
constexpr int kMostFrames = 60 * 10;

// Stage 1's dive played frame by frame from its first press, as a replay plays it.
class Stage1Dive {
public:
    explicit Stage1Dive(test::GameRig& rig) : _rig(rig) {}

    bool Step() {
        Player& diver = *_rig.Game().ActivePlayer();
        if (_frame == 0) _rig.world.Fingers().QueueDown(test::GameRig::kField, 0);
        if (_frame == kCrouchFrames) _rig.world.Fingers().QueueUp(test::GameRig::kField, 0);
        if (_jump < 0 && diver.PlayerState() == PlayerStates::Jump) _jump = _frame;
        if (_jump >= 0 && _frame == _jump + kRollDelayFrames) _rig.world.Fingers().QueueDown(test::GameRig::kField, 0);
        if (_jump >= 0 && _frame == _jump + kRollDelayFrames + kRollFrames) _rig.world.Fingers().QueueUp(test::GameRig::kField, 0);
        _rig.world.Step();
        ++_frame;
        if (_verdict < 0 && _rig.Game().SubGameState() != SubGameStates::InGame_Play && _frame > kCrouchFrames + 1) _verdict = _frame;
        return _frame < kMostFrames && (_verdict < 0 || _frame < _verdict + kAfterVerdict);
    }

private:
    test::GameRig& _rig;
    int _frame = 0;
    int _jump = -1;
    int _verdict = -1;
};

// A dive's GIF may take this many bytes (for 3 s; this dive lasts longer).
constexpr std::size_t kMostBytes = 4u << 20;

TEST(DiveGif, ADiveBecomesALoopingGifOfItsPicturesFifteenASecond) {
    test::GameRig rig;
    rig.Boot();
    rig.Game().SetCurrentStage(1);
    ASSERT_NO_FATAL_FAILURE(rig.EnterLobby());
    SdlGlContext context({.width = 16, .height = 16, .offscreen = true});
    SdlTtfGlyphs glyphs;
    GlPictureRenderer renderer(glyphs, DiveGif::kWidth, DiveGif::kHeight);
    GiflibWriter writer(DiveGif::kWidth, DiveGif::kHeight);
    const auto source = OffscreenDrawing::FrameSource(rig.world, rig.Scene(), rig.Assets());
    Stage1Dive dive(rig);
    DiveGif gif([&dive] { return dive.Step(); }, *source, renderer, writer);
    for (int n = 0; n < DiveGif::kMostPictures && gif.Advance(); ++n) {
    }
    ASSERT_TRUE(gif.Done());
    EXPECT_FALSE(gif.Advance());
    const std::string bytes = writer.Finish();
    EXPECT_LT(bytes.size(), kMostBytes);

    const GifAnimation animation = GifAnimation::Decode(bytes);
    EXPECT_EQ(animation.Width(), DiveGif::kWidth);
    EXPECT_EQ(animation.Height(), DiveGif::kHeight);
    EXPECT_TRUE(animation.Loops());
    const auto& frames = animation.Frames();
    ASSERT_EQ(static_cast<int>(frames.size()), gif.Pictures());
    // From the first press to the result's wait, four logic frames a picture.
    EXPECT_GE(gif.Pictures(), 3 * DiveGif::kPicturesPerSecond);
    int second = 0;
    for (std::size_t n = 0; n + 1 < frames.size(); ++n) {
        EXPECT_EQ(frames[n].delayCentiseconds, n % 3 == 1 ? 6 : 7) << "picture " << n;
        if (n < DiveGif::kPicturesPerSecond) second += frames[n].delayCentiseconds;
    }
    EXPECT_EQ(second, 100);
    EXPECT_EQ(frames.back().delayCentiseconds, DiveGif::kLastPictureCentiseconds);

    const test::GamePicture first(DiveGif::kWidth, DiveGif::kHeight, frames.front().rgba);
    const test::GamePicture middle(DiveGif::kWidth, DiveGif::kHeight, frames[frames.size() / 2].rgba);
    first.KeepAs("dive-gif-first");
    middle.KeepAs("dive-gif-middle");
    // The scene, not a blank: sky, grass, pool, diver and labels, none of them half of it.
    EXPECT_GT(first.DistinctColours(), 100);
    EXPECT_LT(first.CommonestShare(), 0.5f);
    EXPECT_GT(middle.CountDiffering(first, middle.Whole(), 32), middle.Area(middle.Whole()) / 4) << "the dive moved on";
}

}  // namespace
}  // namespace plunge
