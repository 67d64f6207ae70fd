#include "ScenarioRunner.h"
#include "TraceQuery.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// A clearing dive on one stage of each map: its flight lasts 2 to 3 s and its power sits in
// the gauge band the stage announced.
class TuningTest : public ::testing::TestWithParam<std::string> {
protected:
    test::TempDir dir;
    test::ScenarioRunner runner{dir.Path()};
};

TEST_P(TuningTest, TheClearingDiveFitsTheStagesBandAndFlightTime) {
    const test::ScenarioOutcome outcome = runner.Play(GetParam());
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const test::TraceQuery trace(outcome.trace);
    const TraceEvent* launch = trace.First("launch");
    ASSERT_NE(launch, nullptr);
    const TraceEvent* entry = trace.First("entry", "", launch->frame);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(trace.First("sub_state", "InGame_Success"), nullptr);
    const auto stages = trace.All("stage");
    const auto played = std::find_if(stages.rbegin(), stages.rend(),
                                     [&](const TraceEvent& stage) { return stage.frame <= launch->frame; });
    ASSERT_NE(played, stages.rend());
    const double power = launch->fields["power"].Number();
    EXPECT_GE(power, played->fields["min"].Number()) << "stage " << played->fields["key"].Integer();
    EXPECT_LE(power, played->fields["max"].Number()) << "stage " << played->fields["key"].Integer();
    EXPECT_GE(entry->t - launch->t, 2.0);
    EXPECT_LE(entry->t - launch->t, 3.0);
}

// A roll held from just after the launch: the flip bonus turns each chained flip at least a
// tenth quicker than the one before, below the body's top spin.
TEST(FlipBonusTest, AHeldRollTurnsEachChainedFlipAtLeastATenthQuicker) {
    test::TempDir dir;
    test::ScenarioRunner runner{dir.Path()};
    const test::ScenarioOutcome outcome = runner.Play("held_roll");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const test::TraceQuery trace(outcome.trace);
    const TraceEvent* roll = trace.First("player_state", "Roll");
    ASSERT_NE(roll, nullptr);
    const auto flips = trace.All("flip");
    ASSERT_GE(flips.size(), 3u) << "the held roll turned fewer than three flips";
    double start = roll->t;
    double previous = 0.0;
    for (const TraceEvent& flip : flips) {
        const double took = flip.t - start;
        if (previous > 0.0) {
            EXPECT_LE(took, previous * 0.9) << "flip " << flip.fields["count"].Integer();
        }
        previous = took;
        start = flip.t;
    }
}

INSTANTIATE_TEST_SUITE_P(OneStagePerMap, TuningTest, ::testing::Values("clean_dive", "clear_stage13", "clear_stage25", "clear_stage37", "clear_stage49"),
    [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace plunge
