/*
 * Feeds a FramePacer made-up display gaps and checks how many logic frames it hands out, and how
 * far between logic frames each draw falls. DisplayGaps or a jittered list supplies the gaps, and
 * Pace plays them through one pacer, keeping the sum and the largest burst. The pacer carries
 * unspent time from call to call, so each test starts with a new one and the order of its Advance
 * calls matters.
 */
#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace plunge {
namespace {

using std::chrono::nanoseconds;

constexpr long long kNanosPerSecond = 1'000'000'000;

// The gaps between `count` display frames at `hertz`, from a clock that reads whole nanoseconds.
std::vector<nanoseconds> DisplayGaps(int hertz, int count) {
    std::vector<nanoseconds> gaps;
    for (int i = 1; i <= count; ++i) {
        // Each gap is the difference of two rounded-down marks, so rounding never piles up: at 144
        // Hz the first gap is 6,944,444 ns, yet 144 gaps add up to exactly one second.
        gaps.push_back(nanoseconds(i * kNanosPerSecond / hertz - (i - 1) * kNanosPerSecond / hertz));
    }
    return gaps;
}

struct Paced {
    int total = 0;
    int most = 0;
};

Paced Pace(FramePacer& pacer, const std::vector<nanoseconds>& gaps) {
    Paced paced;
    for (nanoseconds gap : gaps) {
        const FramePacer::Step step = pacer.Advance(gap);
        // Alpha stays below 1 because a whole logic frame owed is run, not drawn as a fraction.
        EXPECT_GE(step.alpha, 0.0f);
        EXPECT_LT(step.alpha, 1.0f);
        paced.total += step.frames;
        paced.most = std::max(paced.most, step.frames);
    }
    return paced;
}

struct DisplayCase {
    int hertz;
    int most;  // logic frames in one display frame at most
};

class FramePacerDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FramePacerDisplayTest, RunsSixtyLogicFramesEachSecondOfAnyDisplay) {
    FramePacer pacer;
    // Ten seconds of display frames, hence 600 logic frames at any rate.
    const Paced paced = Pace(pacer, DisplayGaps(GetParam().hertz, GetParam().hertz * 10));
    EXPECT_EQ(paced.total, 600);
    EXPECT_EQ(paced.most, GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(Rates, FramePacerDisplayTest,
                         ::testing::Values(DisplayCase{60, 1}, DisplayCase{144, 1}, DisplayCase{30, 2},
                                           DisplayCase{24, 3}));

TEST(FramePacerTest, DrawsBetweenLogicFramesOnAFastDisplay) {
    FramePacer pacer;
    // 144 Hz: 2.4 display frames a logic frame, so the alpha climbs between the logic frames.
    const FramePacer::Step first = pacer.Advance(nanoseconds(kNanosPerSecond / 144));
    const FramePacer::Step second = pacer.Advance(nanoseconds(kNanosPerSecond / 144));
    EXPECT_EQ(first.frames, 0);
    EXPECT_EQ(second.frames, 0);
    EXPECT_NEAR(first.alpha, 60.0f / 144.0f, 1e-6f);
    EXPECT_NEAR(second.alpha, 120.0f / 144.0f, 1e-6f);
    // Three display frames make 180/144 = 1.25 logic frames: one runs and 0.25 is left as alpha.
    const FramePacer::Step third = pacer.Advance(nanoseconds(kNanosPerSecond / 144));
    EXPECT_EQ(third.frames, 1);
    EXPECT_NEAR(third.alpha, 180.0f / 144.0f - 1.0f, 1e-6f);
}

TEST(FramePacerTest, AStallCatchesUpAFewFramesThenLetsTimeSlip) {
    FramePacer pacer;
    // Two seconds owe 120 logic frames, but one call runs no more than the cap.
    EXPECT_EQ(pacer.Advance(nanoseconds(2 * kNanosPerSecond)).frames, FramePacer::kMaximumCatchUp);
    // Nothing of the stall is still owed: the next display frame runs as if none had happened.
    EXPECT_EQ(Pace(pacer, DisplayGaps(60, 60)).total, 60);
}

TEST(FramePacerTest, TimeGoingBackRunsNothing) {
    FramePacer pacer;
    const FramePacer::Step step = pacer.Advance(nanoseconds(-kNanosPerSecond));
    EXPECT_EQ(step.frames, 0);
    EXPECT_EQ(step.alpha, 0.0f);
}

TEST(FramePacerTest, JitterKeepsTheLogicRateAndNeverBunchesFrames) {
    std::mt19937 random(12);
    std::uniform_int_distribution<long long> jitter(-2'000'000, 2'000'000);
    std::vector<nanoseconds> gaps;
    long long elapsed = 0;
    for (int i = 0; i < 600; ++i) {
        gaps.push_back(nanoseconds(kNanosPerSecond / 60 + jitter(random)));
        elapsed += gaps.back().count();
    }
    FramePacer pacer;
    const Paced paced = Pace(pacer, gaps);
    // The expected count comes from the summed gaps, so it holds for whatever jitter the generator
    // draws.
    EXPECT_EQ(paced.total, elapsed * 60 / kNanosPerSecond);
    EXPECT_LE(paced.most, 2);
}

}  // namespace
}  // namespace plunge
