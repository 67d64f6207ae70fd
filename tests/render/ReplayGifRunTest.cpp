#include "render/GamePicture.h"
#include "render/StageDive.h"
#include "support/TempDir.h"

#include "app/DiveGif.h"
#include "app/GameVersion.h"
#include "app/ReplayCommand.h"
#include "app/ReplayFile.h"
#include "engine/platform/gif/GifAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
// A dive's GIF may take this many bytes (for 3 s; this dive lasts longer).
constexpr std::size_t kMostBytes = 4u << 20;

struct ReplayRun {
    int exit = -1;
    std::string out;
    std::string err;
};

ReplayRun Replay(const std::filesystem::path& file, const std::filesystem::path& gif) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunReplayCommand({.file = file, .json = true, .out = gif}, kAssets, out, err);
    return {exit, out.str(), err.str()};
}

// `plunge replay FILE --out dive.gif`: stage 1's clean dive, read back with giflib's decoder.
TEST(ReplayGifRun, ADiveBecomesALoopingGifOfItsPicturesFifteenASecond) {
    const test::TempDir dir;
    WriteReplayFile(dir.Path() / "dive.plunge", test::Stage1Dive());
    const auto path = dir.Path() / "dive.gif";
    const ReplayRun run = Replay(dir.Path() / "dive.plunge", path);
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["clear"], true) << json["outcome"];
    EXPECT_EQ(json["out"], path.string());
    EXPECT_EQ(json["bytes"], std::filesystem::file_size(path));
    EXPECT_LT(std::filesystem::file_size(path), kMostBytes);

    const GifAnimation animation = GifAnimation::Read(path);
    EXPECT_EQ(animation.Width(), DiveGif::kWidth);
    EXPECT_EQ(animation.Height(), DiveGif::kHeight);
    EXPECT_TRUE(animation.Loops());
    const auto& frames = animation.Frames();
    ASSERT_EQ(frames.size(), json["pictures"]);
    // Four logic frames a picture from the press, up to the frame the result screen came in.
    const auto played = json["frames"].get<std::size_t>();
    EXPECT_EQ(frames.size(), (played + DiveGif::kFramesPerPicture - 1) / DiveGif::kFramesPerPicture);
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

// A replay of another version, or a GIF that cannot be written, is refused before anything is drawn.
TEST(ReplayGifRun, WhatCannotBeDrawnOrWrittenIsRefusedAndLeavesNoGif) {
    const test::TempDir dir;
    plunge::Replay old = test::Stage1Dive();
    old.gameVersion = "0.0.1";
    WriteReplayFile(dir.Path() / "old.plunge", old);
    WriteReplayFile(dir.Path() / "dive.plunge", test::Stage1Dive());
    const struct {
        const char* replay;
        std::filesystem::path gif;
        std::string says;
    } cases[] = {
        {"old.plunge", dir.Path() / "old.gif", "recorded by plunge \"0.0.1\""},
        {"dive.plunge", dir.Path() / "no" / "dive.gif", "--out: cannot write \"" + (dir.Path() / "no" / "dive.gif").string()},
        {"dive.plunge", dir.Path(), "it is a directory"},
    };
    for (const auto& c : cases) {
        const ReplayRun run = Replay(dir.Path() / c.replay, c.gif);
        EXPECT_EQ(run.exit, 2) << c.replay;
        EXPECT_THAT(run.err, HasSubstr(c.says)) << c.replay;
        EXPECT_TRUE(run.out.empty()) << c.replay;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "old.gif"));
}

}  // namespace
}  // namespace plunge
