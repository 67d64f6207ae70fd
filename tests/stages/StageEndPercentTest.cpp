/*
 * Checks Stage::EndPercent, which gives the launch speed needed to reach a point as a share of the
 * full jump speed, from 0 to 1. The table compares it with values worked out by hand at 45
 * degrees; the last test only compares three distances with each other.
 */
#include "stages/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plunge {
namespace {

struct PercentCase {
    const char* name;
    glm::vec3 end;
    float gravity;
    float expected;
};

constexpr glm::vec3 kStart{0.0f, 8.0f, 0.0f};
constexpr float kUp = 1.0f;      // 45 degrees
// Dividing by this turns a speed into a share: √50 / 20 is about 0.354, and under half the gravity
// √25 / 20 is 0.25.
constexpr float kJump = 20.0f;

// At 45 degrees: v² = -g d² / (h + d), so 10 m ahead and 8 m down under 9 m/s² needs
// √(900 / 18) = √50 m/s.
const float kTenAhead = std::sqrt(50.0f) / kJump;

class StageEndPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(StageEndPercentTest, LaunchPowerToReachThePoint) {
    const PercentCase& c = GetParam();
    EXPECT_NEAR(Stage::EndPercent(kStart, c.end, kUp, kJump, c.gravity), c.expected, 1e-5f);
}

// An offset of 6 and 8 is again 10 m, so only the horizontal distance counts. At 400 m the formula
// asks for about 59 m/s, far over 20, hence 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageEndPercentTest,
    testing::Values(PercentCase{"StraightBelow", {0.0f, 0.0f, 0.0f}, -9.0f, 0.0f},
                    PercentCase{"TenAhead", {10.0f, 0.0f, 0.0f}, -9.0f, kTenAhead},
                    PercentCase{"TenAheadSideways", {6.0f, 0.0f, 8.0f}, -9.0f, kTenAhead},
                    // Lighter gravity needs less speed: the band follows the stage's own map.
                    PercentCase{"TenAheadLighterGravity", {10.0f, 0.0f, 0.0f}, -4.5f, kTenAhead / std::sqrt(2.0f)},
                    PercentCase{"TooFarClampsToFull", {400.0f, 0.0f, 0.0f}, -9.0f, 1.0f}),
    [](const testing::TestParamInfo<PercentCase>& info) { return info.param.name; });

TEST(StageEndPercentOrderTest, NearMarkNeedsLessThanCentreAndFarMarkMore) {
    const float near = Stage::EndPercent(kStart, {8.5f, 0.0f, 0.0f}, 2.0f, 15.0f, -9.81f);
    const float centre = Stage::EndPercent(kStart, {10.0f, 0.0f, 0.0f}, 2.0f, 15.0f, -9.81f);
    const float far = Stage::EndPercent(kStart, {11.5f, 0.0f, 0.0f}, 2.0f, 15.0f, -9.81f);
    // Strictly less, so the two nearer marks must stay below the cap of 1.
    EXPECT_LT(near, centre);
    EXPECT_LT(centre, far);
}

}  // namespace
}  // namespace plunge
