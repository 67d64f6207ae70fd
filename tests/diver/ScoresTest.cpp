/*
 * Pins down the arithmetic behind a dive's scores with tables of input and expected points.
 * Accuracy falls from 10 as the pitch tilts away from vertical, Center falls from 10 with distance
 * from the middle, and both end in whole numbers rounded with halves going to the even neighbour.
 */
#include "diver/Scores.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct AccuracyCase {
    float pitch;
    float angleChecker;
    int expected;
};

class AccuracyTable : public ::testing::TestWithParam<AccuracyCase> {};

// The score is 10 * (1 - tilt / angleChecker), not below 0, where tilt is the shorter way round to
// 0. Pitch 300 is a tilt of 60, so within 100 it gives 4.
TEST_P(AccuracyTable, FallsWithTheTiltAndRoundsHalvesToEven) {
    const AccuracyCase& c = GetParam();
    EXPECT_EQ(Scores::Accuracy(c.pitch, c.angleChecker), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Diver, AccuracyTable,
    ::testing::Values(AccuracyCase{0.0f, 40.0f, 10}, AccuracyCase{10.0f, 40.0f, 8},  // 7.5 goes up to 8
        AccuracyCase{350.0f, 40.0f, 8},                                               // the same tilt upward
        AccuracyCase{15.0f, 40.0f, 6}, AccuracyCase{40.0f, 40.0f, 0}, AccuracyCase{90.0f, 40.0f, 0},
        AccuracyCase{270.0f, 40.0f, 0}, AccuracyCase{22.0f, 40.0f, 4},                // 4.5 goes down to 4
        AccuracyCase{18.0f, 40.0f, 6},                                                // 5.5 goes up to 6
        AccuracyCase{300.0f, 100.0f, 4}, AccuracyCase{359.0f, 100.0f, 10}),
    [](const auto& info) {
        return "Pitch" + test::ParamName(info.param.pitch) + "Within" + test::ParamName(info.param.angleChecker);
    });

struct CenterCase {
    // A fraction of the size, so the expected points hold for whatever size the test uses.
    float distanceOfSize;
    int expected;
};

class CenterTable : public ::testing::TestWithParam<CenterCase> {};

TEST_P(CenterTable, TenAtTheCentreNothingFromTheRim) {
    const float size = 3.0f;
    EXPECT_EQ(Scores::Center(GetParam().distanceOfSize * size, size), GetParam().expected);
}

// 0.25 gives 7.5 and goes up to 8, while 0.35 gives 6.5 and goes down to 6. Beyond the rim the
// result stays at 0 instead of turning negative.
INSTANTIATE_TEST_SUITE_P(Diver, CenterTable,
    ::testing::Values(CenterCase{0.0f, 10}, CenterCase{0.04f, 10}, CenterCase{0.3f, 7}, CenterCase{0.25f, 8},
        CenterCase{0.35f, 6}, CenterCase{0.96f, 0}, CenterCase{1.0f, 0}, CenterCase{2.0f, 0}),
    [](const auto& info) { return "Distance" + test::ParamName(info.param.distanceOfSize); });

TEST(DiverScores, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(Scores::RoundHalfEven(4.5), 4);
    EXPECT_EQ(Scores::RoundHalfEven(5.5), 6);
    EXPECT_EQ(Scores::RoundHalfEven(0.5), 0);
    EXPECT_EQ(Scores::RoundHalfEven(7.49999), 8);  // float noise around a half
    EXPECT_EQ(Scores::RoundHalfEven(7.4), 7);
    EXPECT_EQ(Scores::RoundHalfEven(9.6), 10);
}

}  // namespace
}  // namespace plunge
