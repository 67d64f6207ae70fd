#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "app/WindowRunner.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace plunge {
namespace {

using std::chrono::nanoseconds;

// A 144 Hz display: each read of the clock is one display frame later. At chosen display frames
// it pushes the mouse's events into SDL's queue, as a player would make them.
class FakeDisplayClock final : public FrameClock {
public:
    struct Push {
        double seconds;
        SDL_Event event;
    };

    explicit FakeDisplayClock(std::vector<Push> pushes) : _pushes(std::move(pushes)) {}

    nanoseconds Now() override {
        const nanoseconds now(_reads * 1'000'000'000LL / kHertz);
        ++_reads;
        EXPECT_LT(_reads, kMostReads) << "the window loop never left";
        for (Push& push : _pushes) {
            if (push.seconds < 0.0 || nanoseconds(static_cast<long long>(push.seconds * 1e9)) > now) continue;
            SDL_PushEvent(&push.event);
            push.seconds = -1.0;  // pushed
        }
        if (_reads >= kMostReads) PushQuit();
        return now;
    }

private:
    static constexpr long long kHertz = 144;
    static constexpr long long kMostReads = kHertz * 60;

    static void PushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    std::vector<Push> _pushes;
    long long _reads = 0;
};

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = 0;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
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

TEST(WindowRecordReplay, AWindowSessionAt144HzReplaysHeadlessToTheSameTrace) {
    const test::TempDir dir;
    const std::filesystem::path& at = dir.Path();
    // The window is 540 x 960 points, half the game's screen: (270, 310) is the screen's (540, 1300).
    FakeDisplayClock clock({
        {6.2, Button(SDL_MOUSEBUTTONDOWN, 270, 310)},  // past the lobby's flip guide: the crouch
        {6.8, Button(SDL_MOUSEBUTTONUP, 270, 310)},    // the jump
        {7.2, Button(SDL_MOUSEBUTTONDOWN, 270, 310)},  // the roll, held
        {7.6, Motion(300, 330)},
        {8.2, Button(SDL_MOUSEBUTTONUP, 300, 330)},
        {12.0, Quit()},
    });
    {
        WindowRunner window(Options({"--seed", "5", "--data-dir", (at / "window").string(), "--trace",
                                     (at / "window.jsonl").string(), "--record", (at / "session.txt").string()}),
                            std::cerr, {.offscreen = true});
        EXPECT_EQ(window.Run(clock), 0);
    }
    LaunchOptions replay = Options({"--headless", "--seed", "5", "--max-time", "13", "--data-dir",
                                    (at / "replay").string(), "--trace", (at / "replay.jsonl").string(), "--script",
                                    (at / "session.txt").string()});
    std::ostringstream err;
    HeadlessRunner headless(replay, ScriptParser::Parse(replay.scriptText, replay.scriptPath->string()), err);
    const RunResult result = headless.Run();
    EXPECT_EQ(result.exit, RunResult::kComplete) << result.error << err.str();

    const std::vector<std::string> window = Lines(at / "window.jsonl");
    const std::vector<std::string> replayed = Lines(at / "replay.jsonl");
    // The session did something worth replaying: a dive, its fingers and their sounds.
    EXPECT_GT(window.size(), 50u);
    EXPECT_NE(std::find_if(window.begin(), window.end(),
                           [](const std::string& line) { return line.find("\"value\":\"Jump\"") != std::string::npos; }),
              window.end());
    // Nothing is left out of the comparison: the window's own backends (its sound device, rumble,
    // HTTP answers as they come) trace as the headless ones do when no address is set.
    EXPECT_EQ(window, replayed);
    // Each press reaches the logic frame after the display frame that saw it: 60 a second of the
    // 144 Hz clock's time, not one a display frame.
    EXPECT_EQ(Lines(at / "session.txt").at(1), "at 6.2167 down 540 1300");
    EXPECT_EQ(Lines(at / "session.txt").back(), "end 12.0000");
}

}  // namespace
}  // namespace plunge
