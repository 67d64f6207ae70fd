/*
 * Plays scripted runs of the tutorial and checks their traces. Pauses reduces a trace to a short
 * list of stops, texts and runs, so that one comparison covers both the wording and the order. The
 * tests then use TraceQuery for what the list leaves out, such as frames and counts, and the
 * outcome's summary for the state at the end.
 */
#include "ScenarioRunner.h"
#include "TraceQuery.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace plunge {
namespace {

using test::ScenarioOutcome;
using test::ScenarioRunner;
using test::TraceQuery;

// The tutorial's instructions with the time scale set with each, in trace order: each pause
// shows its text in the frame that stops time, and the next time scale change lets it run.
std::vector<std::string> Pauses(const std::vector<TraceEvent>& trace) {
    std::vector<std::string> pauses;
    for (const TraceEvent& event : trace) {
        if (event.kind == "text" && event.fields["element"] == TraceValue("tutorial.info")) {
            pauses.push_back(event.fields["text"].Text());
        } else if (event.kind == "time_scale") {
            // Only a scale of exactly 0 counts as a stop; any other value is listed as "run".
            pauses.push_back(event.fields["value"].Number() == 0.0 ? "stop" : "run");
        }
    }
    return pauses;
}

class TutorialTest : public ::testing::Test {
protected:
    // The directory is declared before the runner because members are built in that order and the
    // runner takes its path. It also outlives the runner on destruction.
    test::TempDir dir;
    ScenarioRunner runner{dir.Path()};
};

TEST_F(TutorialTest, AFirstStartPlaysTheTutorialThroughAndClearsStage0) {
    const ScenarioOutcome outcome = runner.Play("first_start_tutorial");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    // Three pauses of stop, text and run make nine entries; a further time scale change anywhere
    // in the run would fail the comparison.
    EXPECT_EQ(Pauses(outcome.trace),
              (std::vector<std::string>{"stop", "Release To Jump", "run", "stop", "Press To Flip!!", "run", "stop",
                                        "Release To Dive", "run"}));
    const TraceQuery trace(outcome.trace);
    EXPECT_EQ(trace.Count("ui", "tutorial.info"), 3) << "shown at each of the three pauses";
    EXPECT_EQ(trace.Count("sub_state", "InGame_Success"), 1);
    EXPECT_EQ(trace.Count("text", "INSANE!!"), 1) << "the allowed bend is near the centre's power";
    EXPECT_EQ(outcome.summary["current_stage"], 1);
    EXPECT_EQ(runner.GetPref("currentStage"), "1");
}

TEST_F(TutorialTest, AnEarlyReleaseGivesNeedMorePowerAndThePressAfterItBendsOnToTheJump) {
    const ScenarioOutcome outcome = runner.Play("tutorial_need_more_power");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    // The cut below takes the smaller size because resize would pad a short list with empty
    // strings: nine entries become six, four stay four.
    std::vector<std::string> pauses = Pauses(outcome.trace);
    // The run may go on to the flip prompt after the jump.
    pauses.resize(std::min<std::size_t>(pauses.size(), 6));
    EXPECT_EQ(pauses, (std::vector<std::string>{"stop", "Need More Power", "run", "stop", "Release To Jump", "run"}));
    const TraceQuery trace(outcome.trace);
    const TraceEvent* power = trace.First("text", "Need More Power");
    const TraceEvent* jump = trace.First("player_state", "Jump");
    ASSERT_NE(power, nullptr);
    ASSERT_NE(jump, nullptr);
    // First would find the earliest crouch and hide a second one, so the count is checked.
    EXPECT_EQ(trace.Count("player_state", "Crouch"), 1) << "one crouch, paused and resumed";
    EXPECT_GT(jump->frame, power->frame);
}

TEST_F(TutorialTest, LeavingInTheMiddleOfAPauseLetsTimeRunInTheNextLobby) {
    const ScenarioOutcome outcome = runner.Play("tutorial_leave_pause");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    EXPECT_EQ(Pauses(outcome.trace), (std::vector<std::string>{"stop", "Need More Power", "run"}));
    const TraceQuery trace(outcome.trace);
    const TraceEvent* run = trace.First("time_scale", "1");
    const TraceEvent* stage1 = trace.First("stage", "1");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(stage1, nullptr);
    // The same frame is allowed; time starting again after the stage event is not.
    EXPECT_LE(run->frame, stage1->frame) << "time runs again as the lobby opens";
    EXPECT_EQ(outcome.summary["sub_state"], "InGame_Success");
    EXPECT_EQ(outcome.summary["current_stage"], 2);
}

}  // namespace
}  // namespace plunge
