#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "app/WindowRunner.h"
#include "render/FakeDisplayClock.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

LaunchOptions Options(std::vector<std::string> arguments) {
    arguments.push_back("--assets=" + std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets");
    return CommandLine::Parse(arguments, [](const char*) -> const char* { return nullptr; });
}

// Plays `at`/session.txt headless with the window's seed and returns the trace it writes.
std::vector<std::string> ReplayedTrace(const std::filesystem::path& at, const std::string& maxTime) {
    LaunchOptions replay =
        Options({"--headless", "--seed", "5", "--max-time", maxTime, "--data-dir", (at / "replay").string(), "--trace",
                 (at / "replay.jsonl").string(), "--script", (at / "session.txt").string()});
    std::ostringstream err;
    HeadlessRunner headless(replay, ScriptParser::Parse(replay.scriptText, replay.scriptPath->string()), err);
    const RunResult result = headless.Run();
    EXPECT_EQ(result.exit, RunResult::kComplete) << result.error << err.str();
    return Lines(at / "replay.jsonl");
}

// Plays the window with `flags` added to a seed, a fresh data directory, a trace and a recording.
void PlayWindow(const std::filesystem::path& at, std::vector<std::string> flags,
                std::vector<FakeDisplayClock::Cue> cues) {
    flags.insert(flags.end(), {"--seed", "5", "--data-dir", (at / "window").string(), "--trace",
                               (at / "window.jsonl").string(), "--record", (at / "session.txt").string()});
    FakeDisplayClock clock(std::move(cues));
    WindowRunner window(Options(std::move(flags)), std::cerr, {.offscreen = true});
    EXPECT_EQ(window.Run(clock), 0);
}

TEST(WindowRecordReplay, AWindowSessionAt144HzReplaysHeadlessToTheSameTrace) {
    const test::TempDir dir;
    const std::filesystem::path& at = dir.Path();
    // The window is 540 x 960 points, half the game's screen: (270, 310) is the screen's (540, 1300).
    PlayWindow(
        at, {},
        {
            {6.2, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270,
                                                                  310))},  // past the lobby's flip guide: the crouch
            {6.8, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 270, 310))},    // the jump
            {7.2, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 310))},  // the roll, held
            {7.6, FakeDisplayClock::Push(Motion(300, 330))},
            {8.2, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 300, 330))},
            // A press cut by the window losing focus: the hold ends there, the game pauses till it returns.
            {10.0, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 310))},
            {10.1, FakeDisplayClock::Push(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_LOST))},
            {10.2, FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 270, 310))},
            {10.3, FakeDisplayClock::Push(FakeDisplayClock::Window(SDL_WINDOWEVENT_FOCUS_GAINED))},
            {12.0, FakeDisplayClock::Push(FakeDisplayClock::Quit())},
        });
    const std::vector<std::string> replayed = ReplayedTrace(at, "13");
    const std::vector<std::string> window = Lines(at / "window.jsonl");
    // The session did something worth replaying: a dive, its fingers and their sounds.
    EXPECT_GT(window.size(), 50u);
    EXPECT_NE(
        std::find_if(window.begin(), window.end(),
                     [](const std::string& line) { return line.find("\"value\":\"Jump\"") != std::string::npos; }),
        window.end());
    // Nothing is left out of the comparison: the window's own backends (its sound device, rumble,
    // HTTP answers as they come) trace as the headless ones do when no address is set.
    EXPECT_EQ(window, replayed);
    // Each press reaches the logic frame after the display frame that saw it: 60 a second of the
    // 144 Hz clock's time, not one a display frame.
    const std::vector<std::string> script = Lines(at / "session.txt");
    EXPECT_EQ(script.at(1), "at 6.2167 down 540 1300");
    EXPECT_EQ(std::vector<std::string>(script.end() - 4, script.end()),
              (std::vector<std::string>{"at 10.1167 up", "at 10.1167 pause", "at 10.3167 resume", "end 12.0000"}));
}

// The designer's stage keys are part of the session: the script steps the stage where they did.
TEST(WindowRecordReplay, TheDesignersStageStepsReplayToTheSameTrace) {
    const test::TempDir dir;
    const std::filesystem::path& at = dir.Path();
    PlayWindow(at, {"--designer"},
               {{2.0, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                {2.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                {3.0, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEDOWN))},
                {4.0, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    EXPECT_EQ(Lines(at / "window.jsonl"), ReplayedTrace(at, "5"));
}

}  // namespace
}  // namespace plunge
