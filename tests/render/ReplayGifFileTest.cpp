/*
 * Writes stage 1's dive straight to a GIF, with no command line around it, and decodes the file
 * again to compare it with what the writer reported. Size, looping, picture count and timing are
 * checked first, then the pictures themselves, for a varied scene that changes as the dive goes
 * on. A second test asks for a path in a folder that does not exist and expects a StartError
 * naming it.
 */
#include "render/GamePicture.h"
#include "render/StageDive.h"
#include "support/TempDir.h"

#include "app/DiveGif.h"
#include "app/ReplayGifFile.h"
#include "app/StartError.h"
#include "engine/platform/gif/GifAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// A dive's GIF may take this many bytes (for 3 s; this dive lasts longer).
constexpr std::size_t kMostBytes = 4u << 20;

TEST(ReplayGifFile, ADiveBecomesALoopingGifOfItsPicturesFifteenASecond) {
    const test::TempDir dir;
    const auto path = dir.Path() / "dive.gif";
    const ReplayGifFile::Written written = ReplayGifFile::Write(test::AssetInputs(), test::Stage1Dive(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), written.bytes);
    EXPECT_LT(written.bytes, kMostBytes);

    const GifAnimation animation = GifAnimation::Read(path);
    EXPECT_EQ(animation.Width(), DiveGif::kWidth);
    EXPECT_EQ(animation.Height(), DiveGif::kHeight);
    EXPECT_TRUE(animation.Loops());
    const auto& frames = animation.Frames();
    // Fatal on a mismatch, so the checks below run on as many pictures as the writer counted.
    ASSERT_EQ(static_cast<int>(frames.size()), written.pictures);
    // From the first press to the result's wait, four logic frames a picture.
    EXPECT_GE(written.pictures, 3 * DiveGif::kPicturesPerSecond);
    EXPECT_LT(written.pictures, DiveGif::kMostPictures);
    int second = 0;
    // Written as n + 1 < size so that an empty list cannot wrap the unsigned count; the last
    // picture is left out because it has a delay of its own.
    for (std::size_t n = 0; n + 1 < frames.size(); ++n) {
        // GIF delays are whole centiseconds, and a fifteenth of a second is 6.67 of them. Delays
        // of 7, 6, 7 make 20 for three pictures, so the rounding never builds up.
        EXPECT_EQ(frames[n].delayCentiseconds, n % 3 == 1 ? 6 : 7) << "picture " << n;
        if (n < DiveGif::kPicturesPerSecond) second += frames[n].delayCentiseconds;
    }
    // Fifteen pictures are five such groups of 20.
    EXPECT_EQ(second, 100);
    EXPECT_EQ(frames.back().delayCentiseconds, DiveGif::kLastPictureCentiseconds);

    const test::GamePicture first(DiveGif::kWidth, DiveGif::kHeight, frames.front().rgba);
    const test::GamePicture middle(DiveGif::kWidth, DiveGif::kHeight, frames[frames.size() / 2].rgba);
    first.KeepAs("dive-gif-first");
    middle.KeepAs("dive-gif-middle");
    // The scene, not a blank: sky, grass, pool, diver and labels, none of them half of it.
    EXPECT_GT(first.DistinctColours(), 100);
    EXPECT_LT(first.CommonestShare(), 0.5f);
    // More than a quarter of the picture must differ between the start and the middle of the dive.
    EXPECT_GT(middle.CountDiffering(first, middle.Whole(), 32), middle.Area(middle.Whole()) / 4) << "the dive moved on";
}

TEST(ReplayGifFile, AFileThatCannotBeWrittenIsRefusedBeforeAnythingIsDrawn) {
    const test::TempDir dir;
    try {
        // The folder "no" is never created, so the file cannot be opened for writing.
        ReplayGifFile::Write(test::AssetInputs(), test::Stage1Dive(), dir.Path() / "no" / "dive.gif");
        FAIL() << "wrote into a missing folder";
    } catch (const StartError& error) {
        // The closing quote after the path is left out of the match, so only the start of the
        // message is fixed.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("--out: cannot write \"" + (dir.Path() / "no" / "dive.gif").string()));
    }
}

}  // namespace
}  // namespace plunge
