#include "app/HumanEstimate.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace plunge {
namespace {

struct WilsonCase {
    int successes;
    int trials;
    double low;
    double high;
};

TEST(WilsonInterval, MatchesItsClosedFormsAndKnownValues) {
    const double z2 = WilsonInterval::kZ95 * WilsonInterval::kZ95;
    const std::vector<WilsonCase> cases = {
        {0, 10, 0.0, z2 / (10.0 + z2)},      // none seen: the top is z²/(n+z²)
        {10, 10, 10.0 / (10.0 + z2), 1.0},   // all seen: the bottom is n/(n+z²)
        {50, 100, 0.40383153, 0.59616847},  // centred on one half
        {81, 263, 0.25528852, 0.36620958},
        {0, 0, 0.0, 1.0},  // nothing seen: nothing known
        {263, 263, 263.0 / (263.0 + z2), 1.0},  // the top exactly 1, the rate inside
    };
    for (const WilsonCase& c : cases) {
        const WilsonInterval interval = WilsonInterval::Of(c.successes, c.trials);
        EXPECT_NEAR(interval.low, c.low, 1e-7) << c.successes << "/" << c.trials;
        EXPECT_NEAR(interval.high, c.high, 1e-7) << c.successes << "/" << c.trials;
        if (c.trials > 0) {
            EXPECT_LE(interval.low, static_cast<double>(c.successes) / c.trials) << c.successes << "/" << c.trials;
            EXPECT_GE(interval.high, static_cast<double>(c.successes) / c.trials) << c.successes << "/" << c.trials;
        }
    }
}

// A stage that clears when the crouch lands within `reach` frames of its aim, whatever the air.
auto CrouchWithin(int aim, int reach, std::set<SolveTimings>* played = nullptr) {
    return [=](const SolveTimings& timings) {
        if (played != nullptr) {
            EXPECT_TRUE(played->insert(timings).second) << "the same timings played twice";
        }
        return std::abs(timings.crouch - aim) <= reach;
    };
}

constexpr SolveTimings kAim{30, 15, 60};

TEST(HumanEstimate, TheSameSeedGivesTheSameFigureAndAnotherSeedAnother) {
    const HumanOptions options{35.0, 4, 0};
    const HumanEstimate first = HumanEstimate::Of(kAim, options, 7, CrouchWithin(30, 2));
    const HumanEstimate again = HumanEstimate::Of(kAim, options, 7, CrouchWithin(30, 2));
    EXPECT_EQ(first.clears, again.clears);
    EXPECT_EQ(first.trials, again.trials);
    EXPECT_EQ(first.played, again.played);
    const HumanEstimate other = HumanEstimate::Of(kAim, {35.0, 5, 0}, 7, CrouchWithin(30, 2));
    EXPECT_NE(first.clears * other.trials, other.clears * first.trials) << "a seed of its own draws its own trials";
}

// The errors of a 35 ms sigma are 2.1 frames; a crouch that clears within 2 frames of the aim
// clears when the rounded error is -2..2: P(|e| < 2.5 frames) for e ~ N(0, 2.1).
TEST(HumanEstimate, AdaptiveTrialsBringTheIntervalWithinTwoPointsAroundTheTrueRate) {
    std::set<SolveTimings> played;
    const HumanEstimate estimate = HumanEstimate::Of(kAim, {35.0, 1, 0}, 3, CrouchWithin(30, 2, &played));
    const double sigmaFrames = 35.0 * 60.0 / 1000.0;
    const double truth = std::erf(2.5 / sigmaFrames / std::sqrt(2.0));
    EXPECT_LE(estimate.interval.Reach(estimate.Rate()), HumanEstimate::kTargetHalfWidth);
    EXPECT_LE(estimate.trials, HumanEstimate::kMostTrials);
    EXPECT_EQ(estimate.trials % HumanEstimate::kBatch == 0 || estimate.trials == HumanEstimate::kMostTrials, true);
    EXPECT_NEAR(estimate.Rate(), truth, 0.03);
    EXPECT_EQ(estimate.played, static_cast<int>(played.size()));
    EXPECT_LT(estimate.played, estimate.trials) << "timings that round to the same frames are played once";
}

TEST(HumanEstimate, FixedTrialsAndTheEdgesOfTheRate) {
    const HumanEstimate fixed = HumanEstimate::Of(kAim, {35.0, 0, 123}, 1, CrouchWithin(30, 2));
    EXPECT_EQ(fixed.trials, 123);
    // No error: every trial plays the aim itself, once.
    const HumanEstimate exact = HumanEstimate::Of(kAim, {0.0, 0, 0}, 1, CrouchWithin(30, 0));
    EXPECT_EQ(exact.clears, exact.trials);
    EXPECT_EQ(exact.played, 1);
    EXPECT_EQ(exact.interval.high, 1.0);
    const HumanEstimate never = HumanEstimate::Of(kAim, {35.0, 0, 0}, 1, [](const SolveTimings&) { return false; });
    EXPECT_EQ(never.clears, 0);
    EXPECT_EQ(never.interval.low, 0.0);
    EXPECT_LE(never.interval.high, HumanEstimate::kTargetHalfWidth);
}

}  // namespace
}  // namespace plunge
