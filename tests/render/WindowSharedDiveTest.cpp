/*
 * Runs the window game offscreen from a dive link and checks what becomes of that link. PlayLink
 * launches with a temporary data directory, plays on a fake clock, then reads the trace back,
 * returning the states and handing the error output out through a parameter. One test follows a
 * valid link, the other a damaged one.
 */
#include "app/CommandLine.h"
#include "app/DataHash.h"
#include "app/DiveLink.h"
#include "app/GameSession.h"
#include "app/GameVersion.h"
#include "app/TraceReader.h"
#include "app/WindowRunner.h"
#include "render/FakeDisplayClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

const std::string kAssets = std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets";
constexpr glm::vec2 kField{540.0f, 1300.0f};
// Long enough for the dive, its stage's lobby and its ghost, at the window's real pace.
constexpr double kSeconds = 14.0;

// The window game from `link` for kSeconds of display time, offscreen with nothing drawn; the
// states its trace gave `shared_dive`, in order.
std::vector<std::string> PlayLink(const std::string& link, std::string& err) {
    const test::TempDir dir;
    // The lookup answers null for every name, so the launch rests on the listed arguments.
    LaunchOptions options = CommandLine::Parse(
        {"--assets=" + kAssets, "--data-dir=" + (dir.Path() / "data").string(), "--dive", link},
        [](const char*) -> const char* { return nullptr; });
    options.tracePath = dir.Path() / "trace.jsonl";
    std::ostringstream errors;
    {
        // The inner block destroys the runner before the errors and the trace are read; the stream
        // is declared outside so that it outlives the runner.
        WindowRunner runner(options, errors, {.offscreen = true, .compose = [](World&, GameSession&) { return WindowDrawing{}; }});
        FakeDisplayClock clock({{kSeconds, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
        EXPECT_EQ(runner.Run(clock), 0) << errors.str();
    }
    err = errors.str();
    std::vector<std::string> states;
    for (const TraceEvent& event : TraceReader::ReadFile(*options.tracePath)) {
        if (event.kind == "shared_dive") states.push_back(event.fields["state"].Text());
    }
    return states;
}

TEST(WindowSharedDive, ALinkPlaysTheDiveThenOffersItsStageWithItAsTheGhost) {
    LaunchOptions assets;
    assets.assetsDir = kAssets;
    const GameSession::Inputs inputs = GameSession::Inputs::Load(assets);
    Replay dive;
    dive.stage = 1;
    dive.gameVersion = std::string(GameVersion());
    // Hashed from the same assets folder PlayLink launches with, so the dive matches the data it
    // is played on.
    dive.dataHash = DataHash(inputs.assets);
    dive.fingers = {{0, ReplayFinger::Down, kField}, {36, ReplayFinger::Up, kField}, {54, ReplayFinger::Down, kField},
                    {120, ReplayFinger::Up, kField}};
    std::string err;
    EXPECT_EQ(PlayLink(DiveLink::To(dive, ""), err), (std::vector<std::string>{"playing", "played", "stage", "ghost"})) << err;
    EXPECT_EQ(err.find("shared dive"), std::string::npos) << err;
}

TEST(WindowSharedDive, ADamagedLinkIsToldAndTheGameStarts) {
    std::string err;
    // A damaged link traces no state at all, yet PlayLink still expects the run to exit with 0.
    EXPECT_TRUE(PlayLink("plunge:#dive=not-a-dive!", err).empty());
    EXPECT_NE(err.find("plunge: The shared dive was not played: the link is damaged"), std::string::npos) << err;
}

}  // namespace
}  // namespace plunge
