/*
 * Runs the game as a separate process and judges the replay command from outside, by its exit
 * code, its standard output and its standard error. One test has a headless run write a dive, then
 * plays that dive back from its file and from a link. The other writes replays that differ from
 * the running game in one respect, or no replay at all, and expects a refusal. Each test keeps its
 * files in a temporary directory that it also passes to the process, so the arguments can be bare
 * file names.
 */
#include "app/DataHash.h"
#include "app/GameAssets.h"
#include "app/GameVersion.h"
#include "app/ReplayFile.h"
#include "support/PlungeProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

using ::testing::HasSubstr;

// The built-in session's dive, written by the run that plays it and played again by the replay
// command, in either of its forms, to the same outcome.
TEST(ReplayCommand, ARunsLastDivePlaysAgainToItsOutcome) {
    const test::TempDir dir;
    const test::PlungeRun run = test::RunPlungeProcess({"--headless", "--dive-out", "dive.plunge"}, dir.Path());
    ASSERT_EQ(run.exit, 0) << run.err;
    const Replay dive = ReadReplayFile(dir.Path() / "dive.plunge");
    EXPECT_EQ(dive.stage, 1);
    // The text form sits after "#dive=" in a whole link and ends with a newline, so the command
    // has to pick the dive out of what surrounds it.
    test::WriteFile(dir.Path() / "link.txt", "https://plunge.invalid/#dive=" + ToBase64Url(EncodeReplay(dive)) + "\n");
    for (const char* file : {"dive.plunge", "link.txt"}) {
        const test::PlungeRun again = test::RunPlungeProcess({"replay", file, "--json"}, dir.Path());
        // Stops here on a failed run, whose last line need not be JSON: parsing it would throw and
        // hide the error text.
        ASSERT_EQ(again.exit, 0) << again.err;
        const nlohmann::json json = nlohmann::json::parse(again.LastLine());
        EXPECT_EQ(json["stage"], 1);
        EXPECT_EQ(json["verdict"], true);
        EXPECT_EQ(json["clear"], true) << json["outcome"];
        EXPECT_TRUE(json["accuracy"].is_number());
    }
    const test::PlungeRun text = test::RunPlungeProcess({"replay", "dive.plunge"}, dir.Path());
    EXPECT_THAT(text.out, HasSubstr("stage 1: InGame_Success"));
}

// A replay the game would not play as it was played is refused with exit 2 and a line that says why.
TEST(ReplayCommand, AFileThatWouldPlayAnotherDiveIsRefusedSayingWhy) {
    const test::TempDir dir;
    const GameAssets assets = GameAssets::Load(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
    Replay dive;
    dive.stage = 2;
    dive.gameVersion = "0.0.1";
    // The hash fits the assets, so old.plunge differs only in its version. For tuned.plunge the
    // version is set right and one bit of the hash flipped, which ties each message to one check.
    dive.dataHash = DataHash(assets);
    dive.fingers = {{0, ReplayFinger::Down, {540.0f, 1300.0f}}};
    WriteReplayFile(dir.Path() / "old.plunge", dive);
    dive.gameVersion = std::string(GameVersion());
    dive.dataHash ^= 1;
    WriteReplayFile(dir.Path() / "tuned.plunge", dive);
    const struct {
        std::string file;
        std::string contents;
        std::string says;
    } cases[] = {
        {"old.plunge", "", "recorded by plunge \"0.0.1\""},
        {"tuned.plunge", "", "other stage data or tuning"},
        {"junk.plunge", "hello", "junk.plunge"},
        {"missing.plunge", "", "missing.plunge"},
    };
    for (const auto& c : cases) {
        // Empty contents mean that nothing is written here: the first two files exist already, and
        // missing.plunge has to stay absent.
        if (!c.contents.empty()) test::WriteFile(dir.Path() / c.file, c.contents);
        const test::PlungeRun run = test::RunPlungeProcess({"replay", c.file}, dir.Path());
        EXPECT_EQ(run.exit, 2) << c.file;
        EXPECT_THAT(run.err, HasSubstr(c.says)) << c.file;
        EXPECT_TRUE(run.out.empty()) << c.file;
    }
}

}  // namespace
}  // namespace plunge
