/*
 * Checks the pace and the camera path of a shown replay as plain functions of time, with no world
 * running. ReplayPace gives a time scale for the seconds since the entry, negative before it;
 * ReplayOrbit gives an eye and a view for the seconds since it began to circle.
 */
#include "app/ReplayOrbit.h"
#include "app/ReplayPace.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace plunge {
namespace {

TEST(ReplayPaceTest, FullSpeedUntilJustBeforeTheEntrySlowThroughTheSplashThenFullAgain) {
    struct Case {
        double sinceEntry;
        float scale;
    };
    for (const Case c : {Case{-2.0, 1.0f}, Case{-0.55, 1.0f}, Case{-0.25, 0.25f}, Case{0.0, 0.25f}, Case{1.0, 0.25f},
                         Case{1.3, 1.0f}, Case{5.0, 1.0f}}) {
        EXPECT_FLOAT_EQ(ReplayPace::TimeScale(c.sinceEntry), c.scale) << c.sinceEntry;
    }
    // Easing, never a jump: no frame changes the scale by more than a little.
    float last = ReplayPace::TimeScale(-1.0);
    // Steps through the curve as frames at 60 a second would. Falling by 0.75 within the 0.3 s
    // between -0.55 and -0.25 takes 18 frames, about 0.042 each on average, so the limit of 0.08
    // leaves room for a steeper middle.
    for (double at = -1.0; at < 2.0; at += 1.0 / 60.0) {
        const float scale = ReplayPace::TimeScale(at);
        EXPECT_LT(std::abs(scale - last), 0.08f) << at;
        EXPECT_GE(scale, ReplayPace::kSlowScale);
        last = scale;
    }
}

TEST(ReplayOrbitTest, CirclesTheSplashAtOneDistanceLookingAtItAndStandsStillWhenAsked) {
    const glm::vec3 splash{1.0f, 0.0f, 12.0f};
    const glm::vec3 entryEye{1.0f, 4.0f, 6.0f};  // behind the splash, 6 m away
    const ReplayOrbit orbit(splash, entryEye, false);
    EXPECT_EQ(orbit.Eye(0.0), entryEye);
    float turned = 0.0f;
    glm::vec2 last = glm::vec2(entryEye.x - splash.x, entryEye.z - splash.z);
    // The circle is judged from the end of the blend on. The sum of angles starts from the entry
    // eye, so it includes what the eye turned during the blend.
    for (double t = ReplayOrbit::kBlendSeconds; t <= 4.0; t += 0.25) {
        const glm::vec3 eye = orbit.Eye(t);
        const glm::vec2 flat(eye.x - splash.x, eye.z - splash.z);
        EXPECT_NEAR(glm::length(flat), 6.0f, 1e-3f) << t;
        EXPECT_NEAR(eye.y, 4.0f, 1e-3f) << t;
        // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN
        // and would spoil the sum; the clamp prevents that.
        turned += std::acos(std::clamp(glm::dot(glm::normalize(flat), glm::normalize(last)), -1.0f, 1.0f));
        last = flat;
        // The splash is straight ahead: the view puts it on the axis.
        const glm::vec4 seen = orbit.View(t) * glm::vec4(splash, 1.0f);
        EXPECT_NEAR(seen.x, 0.0f, 1e-3f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-3f);
        // Depth ahead of the eye is positive in this view space, so a view facing away from the
        // splash fails here.
        EXPECT_GT(seen.z, 0.0f);
    }
    EXPECT_GT(glm::degrees(turned), 100.0f) << "the eye goes a good way round";
    const ReplayOrbit still(splash, entryEye, true);
    for (double t : {0.0, 1.0, 3.0}) EXPECT_EQ(still.Eye(t), entryEye);
}

}  // namespace
}  // namespace plunge
