/*
 * Plays one dive through a ReplayView to its end and checks the pace and the eye that a viewer
 * would get. Watch drives the view frame by frame and returns a sample for each, and the tests
 * judge those samples afterwards: once with the circling camera, once with reduced motion. The
 * loaded inputs are shared by both tests.
 */
#include "app/ReplayView.h"

#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/ReplayPace.h"

#include <gtest/gtest.h>
#include <cmath>

namespace plunge {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
constexpr glm::vec2 kField{540.0f, 1300.0f};
// 3600 frames, a minute at 60 a second: a replay that never ends fails the check in Watch instead
// of hanging the test.
constexpr int kBound = 60 * 60;

const GameSession::Inputs& Inputs() {
    // Loaded on the first call and kept until the program ends, so the reference stays valid for
    // every view built on it.
    static const GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    return inputs;
}

// Stage 1 cleared: the bend, the jump, one roll, the dive pose.
Replay Dive() {
    Replay dive;
    dive.stage = 1;
    dive.fingers = {{0, ReplayFinger::Down, kField},
                    {36, ReplayFinger::Up, kField},
                    {54, ReplayFinger::Down, kField},
                    {120, ReplayFinger::Up, kField}};
    return dive;
}

// What the view showed at each of the main world's frames.
struct Shown {
    float timeScale;
    std::optional<double> sinceEntry;
    glm::vec3 eye;
};

std::vector<Shown> Watch(ReplayView& view) {
    std::vector<Shown> shown;
    DrawFrame frame;
    for (int i = 0; i < kBound && !view.Done(); ++i) {
        view.Step();
        view.Collect(frame, {540, 960});
        // Sampled after both Step and Collect, so the scale, the time and the eye of one entry
        // belong to the same frame.
        shown.push_back({view.TimeScale(), view.SinceEntry(), frame.camera.position});
    }
    EXPECT_TRUE(view.Done()) << "the replay never ended";
    return shown;
}

TEST(ReplayViewTest, SlowsAroundTheEntryThenCirclesTheSplashLookingAtIt) {
    ReplayView view(Inputs(), Dive(), Inputs().assets.looks.table, false);
    // The entry is known before the first Step. It has to be, since the pace slows down ahead of
    // it.
    ASSERT_TRUE(view.SinceEntry().has_value()) << "the dive has an entry";
    const std::vector<Shown> shown = Watch(view);
    float slowest = 1.0f;
    for (const Shown& s : shown) {
        ASSERT_TRUE(s.sinceEntry.has_value());
        // Before the ease the scale is exactly 1, and between kSlowFrom and kSlowUntil it is the
        // slow one. Frames in the eases, or within 0.05 s of a boundary, are not judged here.
        if (*s.sinceEntry < ReplayPace::kSlowFrom - ReplayPace::kEaseSeconds - 0.05) {
            EXPECT_EQ(s.timeScale, 1.0f) << *s.sinceEntry;
        }
        if (*s.sinceEntry > ReplayPace::kSlowFrom + 0.05 && *s.sinceEntry < ReplayPace::kSlowUntil - 0.05) {
            EXPECT_FLOAT_EQ(s.timeScale, ReplayPace::kSlowScale) << *s.sinceEntry;
        }
        slowest = std::min(slowest, s.timeScale);
    }
    // Shows that the slow scale was reached and never undercut. The conditional checks in the loop
    // would also pass if no frame had met their conditions.
    EXPECT_FLOAT_EQ(slowest, ReplayPace::kSlowScale);
    // After the entry and the blend onto the circle: one distance and height, a good way round.
    ASSERT_TRUE(view.Orbit().has_value());
    const glm::vec3 splash = view.Orbit()->Splash();
    std::vector<glm::vec3> circling;
    int afterEntry = 0;
    for (const Shown& s : shown) {
        if (*s.sinceEntry < 0.0) continue;
        // Counts shown frames, 60 to the second, because the seconds since the entry pass more
        // slowly on screen while the pace is slow. The extra 1 makes up for the cast rounding
        // down.
        if (++afterEntry > static_cast<int>(ReplayOrbit::kBlendSeconds * 60.0) + 1) circling.push_back(s.eye);
    }
    // Has to come before front() below, which is undefined on an empty vector, and asks for enough
    // frames to make the turn measurable.
    ASSERT_GT(circling.size(), 30u);
    const auto flat = [&](glm::vec3 eye) { return glm::vec2(eye.x - splash.x, eye.z - splash.z); };
    // The radius comes from the first circling frame: the test asks for a constant distance, not
    // for a given one.
    const float radius = glm::length(flat(circling.front()));
    float turned = 0.0f;
    for (std::size_t i = 1; i < circling.size(); ++i) {
        EXPECT_NEAR(glm::length(flat(circling[i])), radius, 1e-2f);
        EXPECT_NEAR(circling[i].y, circling.front().y, 1e-2f);
        turned += std::acos(std::clamp(
            glm::dot(glm::normalize(flat(circling[i])), glm::normalize(flat(circling[i - 1]))), -1.0f, 1.0f));
    }
    EXPECT_GT(glm::degrees(turned), 45.0f);
}

TEST(ReplayViewTest, WithReducedMotionTheEyeHoldsStillAfterTheEntry) {
    ReplayView view(Inputs(), Dive(), Inputs().assets.looks.table, true);
    const std::vector<Shown> shown = Watch(view);
    std::optional<glm::vec3> held;
    for (const Shown& s : shown) {
        // The first eye from 0.1 s after the entry becomes the reference, and each later one has
        // to equal it exactly, with no tolerance.
        if (!s.sinceEntry || *s.sinceEntry < 0.1) continue;
        if (!held) held = s.eye;
        EXPECT_EQ(s.eye, *held);
    }
    // Fails when no frame came that late, in which case the loop would have compared nothing.
    EXPECT_TRUE(held.has_value());
}

}  // namespace
}  // namespace plunge
