#include "support/Bounded.h"
#include "support/TempDir.h"

#include "app/CommandLine.h"
#include "app/WindowGame.h"
#include "engine/platform/gif/GifAnimation.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "app/TraceMatch.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// The open field, clear of every control, and the middle of the result screen's Share: the
// screen's (540, 1300) and (720, 310), in window points from the top left at half its size.
constexpr int kFieldX = 270;
constexpr int kFieldY = 310;
constexpr int kShareX = 360;
constexpr int kShareY = 805;
// Stage 0 without its tutorial: past its lobby's flip guide, then the crouch and the roll.
constexpr int kLobbyWait = 300;
constexpr int kCrouchFrames = 36;
constexpr int kRollDelayFrames = 18;
constexpr int kRollFrames = 66;
constexpr int kMostFrames = 60 * 30;
// The result panel's pop, with room to spare.
constexpr int kPopFrames = 60;

// One logic frame of 1/60 s each time it is read.
class LogicFrameClock final : public FrameClock {
public:
    std::chrono::nanoseconds Now() override { return std::chrono::nanoseconds(_reads++ * 1'000'000'000LL / 60); }

private:
    long long _reads = 0;
};

void Press(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// The window's own game: fonts, but no picture (its frames cost nothing), so what is drawn is
// the share's alone.
WindowDrawing FontsOnly(World&, GameSession&) { return WindowDrawing{std::make_unique<SdlTtfGlyphs>(), nullptr, nullptr}; }

// A dive played in the window, then Share on its result screen: the GIF is drawn over the
// display frames that follow and lands in the folder given, while the game plays on.
TEST(WindowShare, ShareOnTheResultScreenWritesTheLastDivesGifIntoThePicturesFolder) {
    const test::TempDir dir;
    const LaunchOptions options = CommandLine::Parse(
        {"--assets=" + std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets", "--data-dir=" + (dir.Path() / "data").string(),
         "--no-tutorial"},
        [](const char*) -> const char* { return nullptr; });
    const GameSession::Inputs inputs = GameSession::Inputs::Load(options);
    SdlGlContext context({.width = kWindowWidth, .height = kWindowHeight, .offscreen = true});
    AssetReload reload(inputs.assets.dir);
    std::ostringstream err;
    std::vector<TraceEvent> events;
    const auto pictures = dir.Path() / "Pictures";
    LogicFrameClock clock;
    WindowGame game({.options = options,
                     .inputs = inputs,
                     .err = err,
                     .context = context,
                     .reload = reload,
                     .compose = &FontsOnly,
                     .trace = [&events](const TraceEvent& event) { events.push_back(event); },
                     .sharesTo = [&pictures] { return pictures; }},
                    clock);
    const auto seen = [&events](const char* kind, const char* value) {
        return std::any_of(events.begin(), events.end(), [&](const TraceEvent& e) { return TraceMatch::Matches(e, kind, value); });
    };
    const auto step = [&game] { ASSERT_EQ(game.Step(), WindowGame::Status::Playing); };
    const auto steps = [&step](int count) {
        for (int i = 0; i < count; ++i) step();
    };

    ASSERT_TRUE(test::StepUntil([&] { return seen("game_state", "Lobby"); }, step, kMostFrames));
    steps(kLobbyWait);
    Press(SDL_MOUSEBUTTONDOWN, kFieldX, kFieldY);
    steps(kCrouchFrames);
    Press(SDL_MOUSEBUTTONUP, kFieldX, kFieldY);
    ASSERT_TRUE(test::StepUntil([&] { return seen("player_state", "Jump"); }, step, kMostFrames));
    steps(kRollDelayFrames);
    Press(SDL_MOUSEBUTTONDOWN, kFieldX, kFieldY);
    steps(kRollFrames);
    Press(SDL_MOUSEBUTTONUP, kFieldX, kFieldY);
    ASSERT_TRUE(test::StepUntil([&] { return seen("sub_state", "InGame_Success"); }, step, kMostFrames)) << "the dive did not clear";
    ASSERT_NE(game.Session().LastDive(), nullptr);
    ASSERT_TRUE(test::StepUntil([&] { return seen("ui", "result.share"); }, step, kMostFrames));
    steps(kPopFrames);

    Press(SDL_MOUSEBUTTONDOWN, kShareX, kShareY);
    step();
    Press(SDL_MOUSEBUTTONUP, kShareX, kShareY);
    const auto written = [&pictures] {
        if (!std::filesystem::is_directory(pictures)) return false;
        return std::filesystem::directory_iterator(pictures) != std::filesystem::directory_iterator();
    };
    ASSERT_TRUE(test::StepUntil(written, step, kMostFrames)) << err.str();
    const auto file = std::filesystem::directory_iterator(pictures)->path();
    EXPECT_EQ(file.extension(), ".gif");
    const GifAnimation animation = GifAnimation::Read(file);
    EXPECT_EQ(animation.Width(), 360);
    EXPECT_GE(animation.Frames().size(), 45u);
    EXPECT_NE(err.str().find("the dive was saved as " + file.string()), std::string::npos) << err.str();
    // The game went on meanwhile: the result screen is still there to leave.
    EXPECT_EQ(game.Step(), WindowGame::Status::Playing);
}

}  // namespace
}  // namespace plunge
