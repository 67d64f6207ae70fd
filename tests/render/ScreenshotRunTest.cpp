#include "app/Plunge.h"
#include "engine/platform/png/PngImage.h"
#include "support/PlungeProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

int RunInProcess(std::vector<std::string> words, std::string& err) {
    words.insert(words.begin(), "plunge");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunPlunge(static_cast<int>(argv.size()), argv.data(), out, errors);
    err = errors.str();
    return status;
}

// Shots through the lobby, the crouch and the flight of the built-in session draw the game from
// outside it: the trace of the run is the trace of the same run without them.
TEST(ScreenshotRun, TakingShotsLeavesTheTraceAsItWas) {
    const test::TempDir dir;
    const std::string assets = (std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets").string();
    const auto run = [&](const std::string& name, int status, std::vector<std::string> more) {
        std::vector<std::string> words{"--headless", "--data-dir", (dir.Path() / name).string(), "--assets", assets,
                                       "--screen", "108x192", "--trace", (dir.Path() / (name + ".jsonl")).string()};
        words.insert(words.end(), more.begin(), more.end());
        std::string err;
        EXPECT_EQ(RunInProcess(words, err), status) << err;
        return test::ReadFile(dir.Path() / (name + ".jsonl"));
    };
    // Cut short by --max-time, the plain run exits 1; the shots end theirs with the last one, 0.
    const std::string plain = run("plain", 1, {"--max-time", "9"});
    std::vector<std::string> shots;
    for (const char* seconds : {"9", "3", "6.5", "7.2", "8"}) {
        shots.insert(shots.end(), {"--screenshot-at", seconds, (dir.Path() / (std::string(seconds) + ".png")).string()});
    }
    EXPECT_EQ(run("shots", 0, shots), plain);
    EXPECT_NE(plain.find("\"ev\":\"launch\""), std::string::npos) << "the shots cover an attempt";
    const PngImage picture = PngImage::Read(dir.Path() / "7.2.png");
    EXPECT_EQ(picture.Width(), 108);
    EXPECT_EQ(picture.Height(), 192);
}

}  // namespace
}  // namespace plunge
