#include "app/CommandLine.h"
#include "app/DiveDirector.h"
#include "app/GameFrameSource.h"
#include "app/ReplayPace.h"
#include "app/WindowRunner.h"
#include "engine/input/ElementLocator.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/world/World.h"
#include "render/FakeDisplayClock.h"
#include "render/GamePicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <vector>

namespace plunge {
namespace {

using test::FakeDisplayClock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// What each drawn picture showed of the director's replay view.
struct Drawn {
    bool replay = false;
    float timeScale = 1.0f;
    std::optional<double> sinceEntry;
    glm::vec3 eye{0.0f};
    glm::vec3 splash{0.0f};
    bool orbit = false;
};

class ViewRenderer final : public Renderer {
public:
    ViewRenderer(World& world, std::vector<Drawn>& drawn) : _world(world), _drawn(drawn) {}
    void Draw(const DrawFrame& frame, const DrawViewport&) override {
        auto* director = dynamic_cast<DiveDirector*>(&_world.GetContainer().Resolve<ReplayDirector>());
        Drawn& d = _drawn.emplace_back();
        d.eye = frame.camera.position;
        if (director == nullptr || director->View() == nullptr) return;
        const ReplayView& view = *director->View();
        d.replay = true;
        d.timeScale = view.TimeScale();
        d.sinceEntry = view.SinceEntry();
        if (view.Orbit()) {
            d.orbit = true;
            d.splash = view.Orbit()->Splash();
        }
    }
    RenderStats LastStats() const override { return {}; }

private:
    World& _world;
    std::vector<Drawn>& _drawn;
};

// A press on a shown element, in window points, when the cue comes; the release goes where it went.
std::function<void()> PressElement(World*& world, const char* element, glm::ivec2& at) {
    return [&world, element, &at] {
        const auto centre = world->Elements()->ShownElementCenter(element);
        ASSERT_TRUE(centre.has_value()) << element << " is not shown";
        // The game lays out in its screen's pixels from the bottom left, over the whole window.
        const glm::vec2 screen(world->GetScreen().Width(), world->GetScreen().Height());
        const glm::vec2 point = glm::vec2(centre->x, screen.y - centre->y) / screen * glm::vec2(kWidth, kHeight);
        at = glm::ivec2(point);
        FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, at.x, at.y))();
    };
}
std::function<void()> Release(const glm::ivec2& at) {
    return [&at] { FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, at.x, at.y))(); };
}

// Stage 2 cleared in the window, then the result's Replay: the last dive plays again in place of
// the main world, slowing about its entry, its eye then circling the splash, until it ends by itself.
TEST(WindowReplayTest, ReplaySlowsAroundTheEntryAndCirclesTheSplashThenGivesTheResultBack) {
    const test::TempDir dir;
    const LaunchOptions options =
        CommandLine::Parse({"--designer", "--assets=" + std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets",
                            "--data-dir=" + (dir.Path() / "data").string()},
                           [](const char*) -> const char* { return nullptr; });
    std::ostringstream err;
    std::vector<Drawn> drawn;
    World* world = nullptr;
    WindowRunner runner(options, err, {.offscreen = true, .compose = [&](World& w, GameSession& session) {
                                           world = &w;
                                           return WindowDrawing{nullptr, std::make_unique<ViewRenderer>(w, drawn),
                                                                std::make_unique<GameFrameSource>(
                                                                    w, session.Scene(), session.Assets().looks.table)};
                                       }});
    const auto down = FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 650));
    const auto up = FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 270, 650));
    glm::ivec2 replay{0};
    // Stage 2 once stage 1's mission guide, shown on the way, has gone (4.4 s from 1.5 s); its
    // clearing timings: a bend of 33 frames, 15 after the jump a roll of 59.
    constexpr double kPress = 6.3;
    FakeDisplayClock clock({{1.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                            {1.7, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                            {kPress, down},
                            {kPress + 33.0 / 60.0, up},
                            {kPress + 48.0 / 60.0, down},
                            {kPress + 107.0 / 60.0, up},
                            {kPress + 7.0, PressElement(world, "result.replay", replay)},
                            {kPress + 7.1, Release(replay)},
                            {kPress + 20.0, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    ASSERT_EQ(runner.Run(clock), 0) << err.str();
    std::size_t first = 0;
    while (first < drawn.size() && !drawn[first].replay) ++first;
    ASSERT_LT(first, drawn.size()) << "the replay never showed " << err.str();
    std::size_t last = first;
    while (last + 1 < drawn.size() && drawn[last + 1].replay) ++last;
    EXPECT_LT(last + 1, drawn.size()) << "the replay never gave the result back";
    float slowest = 1.0f;
    std::vector<const Drawn*> circling;
    for (std::size_t i = first; i <= last; ++i) {
        const Drawn& d = drawn[i];
        ASSERT_TRUE(d.sinceEntry.has_value()) << "the dive had no entry";
        if (*d.sinceEntry < -1.0) {
            EXPECT_EQ(d.timeScale, 1.0f);
        }
        slowest = std::min(slowest, d.timeScale);
        if (d.orbit && *d.sinceEntry > ReplayOrbit::kBlendSeconds * ReplayPace::kSlowScale + 0.05)
            circling.push_back(&d);
    }
    EXPECT_FLOAT_EQ(slowest, ReplayPace::kSlowScale);
    ASSERT_GT(circling.size(), 60u);
    const glm::vec3 splash = circling.front()->splash;
    const auto flat = [&](glm::vec3 eye) { return glm::vec2(eye.x - splash.x, eye.z - splash.z); };
    const float radius = glm::length(flat(circling.front()->eye));
    float turned = 0.0f;
    for (std::size_t i = 1; i < circling.size(); ++i) {
        EXPECT_NEAR(glm::length(flat(circling[i]->eye)), radius, 0.05f);
        turned += std::acos(std::clamp(
            glm::dot(glm::normalize(flat(circling[i]->eye)), glm::normalize(flat(circling[i - 1]->eye))), -1.0f, 1.0f));
    }
    EXPECT_GT(glm::degrees(turned), 45.0f);
}

// What the pictures of a window game showed of ghosts, kept past the game.
struct GhostsSeen {
    std::optional<double> firstAt;      // game seconds
    std::vector<std::uint8_t> picture;  // the first at or after the moment asked for
};

// Notes which pictures would show a ghost; the window's own renderer draws only the one kept
// (llvmpipe takes a while a picture).
class GhostRenderer final : public Renderer {
public:
    GhostRenderer(std::unique_ptr<Renderer> inner, double keepAt, GhostsSeen& seen)
        : _inner(std::move(inner)), _keepAt(keepAt), _seen(seen) {}
    void Draw(const DrawFrame& frame, const DrawViewport& viewport) override {
        if (frame.ghosts.empty()) return;
        if (!_seen.firstAt) _seen.firstAt = frame.time;
        if (frame.time >= _keepAt && _seen.picture.empty()) {
            _inner->Draw(frame, viewport);
            _seen.picture = static_cast<GlRenderer&>(*_inner).ReadPixels(viewport);
        }
    }
    RenderStats LastStats() const override { return _inner->LastStats(); }

private:
    std::unique_ptr<Renderer> _inner;
    double _keepAt;
    GhostsSeen& _seen;
};

// Stage 2 cleared once; back on it, its best dive is the ghost: none before, and from the second
// press on a see-through figure is drawn beside the diver.
TEST(WindowReplayTest, BackOnAClearedStageItsBestDiveDivesBesideTheDiver) {
    const test::TempDir dir;
    const LaunchOptions options =
        CommandLine::Parse({"--designer", "--assets=" + std::string(PLUNGE_TEST_SOURCE_DIR) + "/assets",
                            "--data-dir=" + (dir.Path() / "data").string()},
                           [](const char*) -> const char* { return nullptr; });
    std::ostringstream err;
    constexpr double kPress = 6.3;  // as above
    constexpr double kAgain = kPress + 8.0;
    GhostsSeen seen;
    WindowRunner runner(options, err, {.offscreen = true, .compose = [&](World& w, GameSession& session) {
                                           WindowDrawing drawing = WindowDrawing::Compose(w, session);
                                           drawing.renderer = std::make_unique<GhostRenderer>(
                                               std::move(drawing.renderer), kAgain + 1.1, seen);
                                           return drawing;
                                       }});
    const auto down = FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONDOWN, 270, 650));
    const auto up = FakeDisplayClock::Push(FakeDisplayClock::Button(SDL_MOUSEBUTTONUP, 270, 650));
    FakeDisplayClock clock({{1.5, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                            {1.7, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                            {kPress, down},
                            {kPress + 33.0 / 60.0, up},
                            {kPress + 48.0 / 60.0, down},
                            {kPress + 107.0 / 60.0, up},
                            // The clear moved the game on to stage 3; the designer's control still
                            // holds 2, so back to 2 by way of 4 and 3.
                            {kAgain - 1.4, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEUP))},
                            {kAgain - 1.2, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEDOWN))},
                            {kAgain - 1.0, FakeDisplayClock::Push(FakeDisplayClock::Key(SDLK_PAGEDOWN))},
                            {kAgain, down},
                            {kAgain + 26.0 / 60.0, up},
                            {kAgain + 3.0, FakeDisplayClock::Push(FakeDisplayClock::Quit())}});
    ASSERT_EQ(runner.Run(clock), 0) << err.str();
    ASSERT_TRUE(seen.firstAt.has_value()) << "no ghost was drawn " << err.str();
    EXPECT_GE(*seen.firstAt, kAgain - 0.05) << "a ghost before the press that brings it";
    ASSERT_FALSE(seen.picture.empty());
    test::GamePicture(kWidth, kHeight, seen.picture).KeepAs("WindowGhost");
}

}  // namespace
}  // namespace plunge
