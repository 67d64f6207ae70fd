/*
 * Runs a real dive share to its end against a temporary folder and checks the GIF it leaves, the
 * message on screen and the text written to the error stream. The fixture owns the GL context, the
 * glyphs and a hand-driven clock, so no real time passes. A test calls Start, then steps the share
 * until it is no longer busy, and only then reads the folder. The second test covers starts that
 * fail at once and leave the share idle, ready for another.
 */
#include "render/StageDive.h"
#include "support/Bounded.h"
#include "support/TempDir.h"

#include "app/DiveShare.h"
#include "engine/platform/gif/GifAnimation.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// More display frames than a dive has pictures.
constexpr int kMostSteps = 400;

class DiveShareTest : public ::testing::Test {
protected:
    // Display frames of 1/60 s until the share is done; how many it took.
    int StepUntilDone(DiveShare& share) {
        // The count includes the step on which the share stops being busy, as the check runs
        // between steps.
        int steps = 0;
        EXPECT_TRUE(test::StepUntil([&] { return !share.Busy(); },
                                    [&] {
                                        now += 16ms;
                                        share.Step(now);
                                        ++steps;
                                    },
                                    kMostSteps));
        return steps;
    }
    // Directory iteration has no fixed order, so the paths are sorted. The folder must exist, or
    // the iterator throws.
    std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Members are built in this order and destroyed in reverse, so the context outlives the
    // glyphs.
    SdlGlContext context{{.width = 16, .height = 16, .offscreen = true}};
    SdlTtfGlyphs glyphs;
    test::TempDir dir;
    std::ostringstream err;
    std::chrono::nanoseconds now{0};
};

TEST_F(DiveShareTest, EachShareIsANewGifInThePicturesFolderAPictureADisplayFrame) {
    const auto folder = dir.Path() / "Pictures";  // not there yet
    DiveShare share(test::AssetInputs(), err, [&folder] { return folder; });
    share.Start(test::Stage1Dive(), &glyphs);
    EXPECT_TRUE(share.Busy());
    EXPECT_EQ(share.Message(), "Saving the dive...");
    // A second start while the first is still busy changes the message but adds no file: one GIF
    // is found below.
    share.Start(test::Stage1Dive(), &glyphs);
    EXPECT_THAT(share.Message(), StartsWith("Saving the last dive..."));
    const int steps = StepUntilDone(share);

    const auto files = Files(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].filename().string(), StartsWith("plunge-stage-1-"));
    EXPECT_EQ(files[0].extension(), ".gif");
    EXPECT_EQ(share.Message(), "Dive saved:\n" + files[0].filename().string());
    EXPECT_THAT(err.str(), HasSubstr("saved as " + files[0].string()));
    const GifAnimation animation = GifAnimation::Read(files[0]);
    // One picture a display frame, and one more frame that finds the dive over and adds the last.
    EXPECT_EQ(static_cast<int>(animation.Frames().size()) + 1, steps);

    // The message shows for a while, then no more.
    DrawFrame frame;
    share.Show(frame);
    EXPECT_EQ(frame.interface.size(), 2u);
    // The clock itself stays put; this single step lands a full message time after the last one.
    share.Step(now + DiveShare::kMessageTime);
    frame.Clear();
    share.Show(frame);
    EXPECT_TRUE(frame.interface.empty());

}

TEST_F(DiveShareTest, AShareThatCannotBeSavedSaysWhyAndTheNextOneStartsAfresh) {
    std::ofstream(dir.Path() / "Pictures") << "a file where the folder would be";
    DiveShare share(test::AssetInputs(), err, [this] { return dir.Path() / "Pictures"; });
    share.Start(test::Stage1Dive(), &glyphs);
    EXPECT_FALSE(share.Busy()) << "nothing drawn for a folder that cannot be made";
    EXPECT_THAT(share.Message(), StartsWith("Dive not saved:\ncannot make \""));
    EXPECT_THAT(err.str(), HasSubstr("the dive was not saved: cannot make \"" + (dir.Path() / "Pictures").string()));

    // The blocking file is still there, yet the message names the window, so missing glyphs are
    // reported ahead of the folder.
    share.Start(test::Stage1Dive(), nullptr);
    EXPECT_FALSE(share.Busy());
    EXPECT_EQ(share.Message(), "Dive not saved:\nthe window draws nothing");
    Replay unknown = test::Stage1Dive();
    unknown.stage = 999;
    share.Start(unknown, &glyphs);
    EXPECT_FALSE(share.Busy());
    EXPECT_THAT(share.Message(), StartsWith("Dive not saved:\n"));
}

}  // namespace
}  // namespace plunge
