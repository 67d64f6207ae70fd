/*
 * Runs the preview command inside the test process on the shipped assets and checks its exit
 * status, its JSON and the size of the PNG it writes.
 */
#include "app/PreviewCommand.h"
#include "engine/platform/png/PngImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

struct PreviewRun {
    int exit = -1;
    std::string out;
    std::string err;
};

// Both streams are captured along with the exit status, so a failed run can print its own error
// text.
PreviewRun Preview(const std::filesystem::path& assets, int key, const std::filesystem::path& picture) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunPreviewCommand({key, picture, true}, assets, out, err);
    return {exit, out.str(), err.str()};
}

TEST(PreviewRun, DrawsTheStageWithItsClearingPath) {
    const test::TempDir dir;
    const auto shipped = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
    const PreviewRun cleared = Preview(shipped, 1, dir.Path() / "one.png");
    // Stops here on failure, since parsing the output of a failed run as JSON could throw and hide
    // the reason.
    ASSERT_EQ(cleared.exit, 0) << cleared.err;
    // A successful run must also be silent on the error stream.
    EXPECT_EQ(cleared.err, "");
    const auto json = nlohmann::json::parse(cleared.out);
    EXPECT_EQ(json["clear"], true);
    EXPECT_GT(json["path"].size(), 30u);
    const PngImage picture = PngImage::Read(dir.Path() / "one.png");
    EXPECT_EQ(picture.Width(), 1080);
    EXPECT_EQ(picture.Height(), 1920);
}

}  // namespace
}  // namespace plunge
