/*
 * Plays one scripted session and checks its exit code, summary, trace and stored preferences. The
 * fixture plays the script anew for each test in its own directory, so the tests share no state.
 * Both stop at once if the process failed, since the later checks read what it produced.
 */
#include "ScenarioRunner.h"
#include "TraceQuery.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plunge {
namespace {

using test::ScenarioOutcome;
using test::ScenarioRunner;
using test::TraceQuery;

// Keeps trace order and repeats, so comparing the result with a list also catches a text shown
// twice.
std::vector<std::string> TextsOf(const std::vector<TraceEvent>& trace, const std::string& element) {
    std::vector<std::string> texts;
    for (const TraceEvent& event : trace) {
        if (event.kind == "text" && event.fields["element"] == TraceValue(element)) texts.push_back(event.fields["text"].Text());
    }
    return texts;
}

// A first session from a fresh data directory, as a new player meets it: the tutorial through
// stage 0, then five stages with clears, a failure retried, a failure skipped, and sound
// switched off in the lobby's panel and on again in the result screen's.
class FirstSessionTest : public ::testing::Test {
protected:
    void SetUp() override { outcome = runner.Play("first_session"); }

    // Must stay above the runner, whose initializer reads this path: members are built in
    // declaration order.
    test::TempDir dir;
    ScenarioRunner runner{dir.Path()};
    ScenarioOutcome outcome;
};

TEST_F(FirstSessionTest, PlaysTheTutorialThenFiveStagesToTheLobbyOfTheSixth) {
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    // Six stages are left behind, 0 to 5: five cleared and one skipped. The retried failure adds
    // one more attempt, which makes 7.
    EXPECT_EQ(outcome.summary["current_stage"], 6);
    EXPECT_EQ(outcome.summary["attempts"], 7);
    EXPECT_EQ(outcome.summary["successes"], 5);
    EXPECT_EQ(outcome.summary["fails"], 2);
    EXPECT_EQ(TextsOf(outcome.trace, "tutorial.info"),
              (std::vector<std::string>{"Release To Jump", "Press To Flip!!", "Release To Dive"}));
    const TraceQuery trace(outcome.trace);
    const std::vector<TraceEvent> scales = trace.All("time_scale");
    ASSERT_FALSE(scales.empty());
    EXPECT_EQ(scales.back().fields["value"].Number(), 1.0) << "the tutorial leaves the time running";
    EXPECT_EQ(trace.Count("ui", "lobby.guide"), 1) << "stage 1's flip guide, once";
    EXPECT_EQ(trace.Count("sub_state", "InGame_Success"), 5);
    EXPECT_EQ(trace.Count("sub_state", "InGame_Fail"), 2);
    EXPECT_GT(trace.Count("haptic"), 0);
    for (const char* clip : {"crouch", "jump", "flip", "enter", "crash"}) EXPECT_GT(trace.Count("sound", clip), 0) << clip;
}

TEST_F(FirstSessionTest, SoundSwitchedOffInOnePanelStaysSilentUntilTheOtherSwitchesItOn) {
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    const TraceQuery trace(outcome.trace);
    for (const char* element : {"lobby.settings", "lobby.sound", "lobby.settings.close", "result.settings",
                                "settings.sound", "settings.close"}) {
        EXPECT_GT(trace.Count("ui", element), 0) << element << " shown";
    }
    long long off = -1;
    long long on = -1;
    for (const TraceEvent& event : outcome.trace) {
        if (event.kind != "pref" || event.fields["key"] != TraceValue("disabledSound")) continue;
        if (event.fields["value"] == TraceValue(true)) off = event.frame;
        // A false written before any true is ignored, so a default stored at start does not count
        // as switching on. With false at frame 0, true at 900 and false at 1500, off is 900 and on
        // is 1500. A later true would move off past on and fail the check below.
        if (event.fields["value"] == TraceValue(false) && off >= 0) on = event.frame;
    }
    ASSERT_GE(off, 0) << "sound switched off and stored";
    ASSERT_GT(on, off) << "and on again";
    int heard = 0;
    // Both bounds are strict: a sound in the very frame of either switch is not counted, as frame
    // numbers alone cannot tell which came first.
    for (const TraceEvent& event : trace.All("sound")) heard += event.frame > off && event.frame < on ? 1 : 0;
    EXPECT_EQ(heard, 0) << "no sound while it is off, through a whole failed attempt";
    EXPECT_NE(trace.First("sound", "crouch", on), nullptr) << "sound plays again once switched on";
    EXPECT_EQ(runner.GetPref("disabledSound"), "false");
}

}  // namespace
}  // namespace plunge
