/*
 * Checks EaseValue, which maps a tween's progress from 0 to 1 onto an eased value. A table pins
 * each listed curve at five quarter points, and the tests after it look between those points,
 * where overshoots, bounces and dips would otherwise go unseen.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace plunge {
namespace {

struct EaseCase {
    Ease ease;
    std::string name;
    float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, ValuesAtQuarters) {
    const EaseCase& c = GetParam();
    for (int i = 0; i < 5; ++i) {
        // Quarters are exact in binary, so t itself brings in no rounding error.
        const float t = 0.25f * static_cast<float>(i);
        EXPECT_NEAR(EaseValue(c.ease, t), c.values[i], 1e-4f) << c.name << " at t = " << t;
    }
}

// Flash runs up, down and up again in equal thirds, so a quarter of the way in it stands at 0.25 *
// 3 = 0.75.
INSTANTIATE_TEST_SUITE_P(Ease, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        EaseCase{Ease::InQuad, "InQuad", {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        EaseCase{Ease::OutQuad, "OutQuad", {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
        EaseCase{Ease::InOutCubic, "InOutCubic", {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
        EaseCase{Ease::OutQuart, "OutQuart", {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
        // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        EaseCase{Ease::OutBack, "OutBack", {0.0f, 0.81741f, 1.08770f, 1.06413f, 1.0f}},
        // 7.5625 t^2 in the first arc, then arcs resting at 0.75, 0.9375, 0.984375
        EaseCase{Ease::OutBounce, "OutBounce", {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
        EaseCase{Ease::Flash, "Flash", {0.0f, 0.75f, 0.5f, 0.25f, 1.0f}}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST(Ease, TimeOutsideZeroToOneIsClamped) {
    // OutBack shows the clamp clearly: its formula would give about -4.29 at -0.5 and 5.40 at 2.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 2.0f), 1.0f);
}

TEST(Ease, OutBackOvershootsOneNearTwoThirds) {
    // By the formula the curve is about 1.099 at 0.6 and 1.080 at 0.7, and has nearly settled, at
    // 1.004, by 0.95.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.09f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.08f);
    EXPECT_LT(EaseValue(Ease::OutBack, 0.95f), 1.01f);
}

TEST(Ease, OutBounceFallsBackBetweenBounces) {
    // Reaches 1 at t = 1/2.75, then drops to the next arc before climbing again.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    // The second arc is lowest at 1.5/2.75, about 0.545, so 0.4 and 0.5 lie on its way down and
    // 0.6 on its way up. The third begins at 2/2.75, about 0.727, and is already falling at 0.75.
    EXPECT_GT(EaseValue(Ease::OutBounce, 0.4f), EaseValue(Ease::OutBounce, 0.5f));
    EXPECT_LT(EaseValue(Ease::OutBounce, 0.6f), EaseValue(Ease::OutBounce, 0.75f));
    EXPECT_GT(EaseValue(Ease::OutBounce, 0.75f), EaseValue(Ease::OutBounce, 0.8f));
}

TEST(Ease, FlashPeaksAtOneThirdAndDipsAtTwoThirds) {
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace plunge
