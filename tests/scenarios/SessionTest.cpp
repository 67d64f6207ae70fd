#include "ScenarioRunner.h"
#include "TraceQuery.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

using test::ScenarioOutcome;
using test::ScenarioRunner;
using test::TraceQuery;

constexpr double kFrame = 1.0 / 60.0;

// A trace event that must (or must not) appear: kind and main field, as a script's `when` reads them.
struct Expected {
    std::string kind;
    std::string value;
    bool present = true;
};

struct Scenario {
    std::string script;
    std::vector<std::pair<std::string, std::string>> prefs;  // stored before the run
    std::string subState;                                    // summary at the end
    int currentStage = 0;
    std::vector<Expected> events;
    std::string storedStage;  // `currentStage` in the store after the run
};

class SessionTest : public ::testing::TestWithParam<Scenario> {
protected:
    test::TempDir dir;
    ScenarioRunner runner{dir.Path()};
};

TEST_P(SessionTest, PlaysToTheExpectedTrace) {
    const Scenario& scenario = GetParam();
    for (const auto& [key, value] : scenario.prefs) runner.SetPref(key, value);
    const ScenarioOutcome outcome = runner.Play(scenario.script);
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err << outcome.process.out;
    EXPECT_EQ(outcome.summary["sub_state"], scenario.subState);
    EXPECT_EQ(outcome.summary["current_stage"], scenario.currentStage);
    const TraceQuery trace(outcome.trace);
    for (const Expected& event : scenario.events) {
        EXPECT_EQ(trace.First(event.kind, event.value) != nullptr, event.present)
            << event.kind << " " << event.value << (event.present ? " missing" : " unexpected");
    }
    EXPECT_EQ(runner.GetPref("currentStage"), scenario.storedStage);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SessionTest,
    ::testing::Values(
        Scenario{"clean_dive", {}, "None", 2,
                 {{"sub_state", "InGame_Success"}, {"analytics", "GameTry"}, {"analytics", "ClearStage"},
                  {"sub_state", "InGame_Fail", false}, {"crash", "", false}, {"stage", "2"}},
                 "2"},
        Scenario{"roll_into_water", {}, "InGame_Fail", 1,
                 {{"entry", ""}, {"analytics", "ClearStage", false}, {"ui", "result.retry"}, {"ui", "result.skip"}},
                 "1"},
        Scenario{"retry_after_fail", {}, "None", 1,
                 {{"sub_state", "InGame_Fail"}, {"ad", "show", false}, {"stage", "2", false}}, "1"},
        Scenario{"skip_after_fail", {}, "None", 2,
                 {{"ad", "reward"}, {"analytics", "RV"}, {"stage", "2"}, {"analytics", "ClearStage", false}}, "2"},
        // Stage 1 asks for no interstitial; the lobby of stage 2 shows the banner first.
        Scenario{"clean_dive", {{"interstitialInterval", "60"}}, "None", 2,
                 {{"ad", "show", false}, {"ui", "ad.banner"}}, "2"},
        Scenario{"lobby_stage3", {}, "None", 3, {{"ui", "ad.banner"}, {"ad", "banner_show"}}, "3"}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.script + "_" + std::to_string(info.index); });

class SessionRunTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ScenarioRunner runner{dir.Path()};
};

// Sound switched off and on in the lobby's panel and again in the result screen's, each press
// stored; the stepper goes forward and back; Retry still leads to the lobby.
TEST_F(SessionRunTest, BothSettingsPanelsSwitchSoundAndTheStepperStepsBothWays) {
    const ScenarioOutcome outcome = runner.Play("lobby_settings");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    std::vector<bool> soundOff;
    for (const TraceEvent& write : trace.All("pref", "disabledSound")) soundOff.push_back(write.fields["value"].Bool());
    EXPECT_EQ(soundOff, (std::vector<bool>{false, true, false, true, false}));  // the first is the start's load
    std::vector<long long> stages;
    for (const TraceEvent& stage : trace.All("stage")) stages.push_back(stage.fields["key"].Integer());
    EXPECT_EQ(stages, (std::vector<long long>{0, 2, 3, 2, 2}));
    for (const char* element : {"lobby.settings.panel", "settings", "settings.sound.off"}) {
        EXPECT_NE(trace.First("ui", element), nullptr) << element;
    }
    EXPECT_EQ(outcome.summary["sub_state"], "None");
    EXPECT_EQ(runner.GetPref("disabledSound"), "false");
}

TEST_F(SessionRunTest, ALowBendStillLaunchesTheDiver) {
    const ScenarioOutcome outcome = runner.Play("low_bend");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    const TraceEvent* crouch = trace.First("player_state", "Crouch");
    const TraceEvent* jump = trace.First("player_state", "Jump");
    const TraceEvent* launch = trace.First("launch");
    ASSERT_NE(crouch, nullptr);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(launch, nullptr);
    // The finger was down for three frames: a bend of about 0.05.
    EXPECT_LE(jump->frame - crouch->frame, 3);
    EXPECT_GT(launch->fields["velocity"].Items()[1].Number(), 0.0);
    EXPECT_LE(outcome.trace.back().t - jump->t, 15.0);
}

TEST_F(SessionRunTest, RetryInTheAirReachesTheLobbyAfterOnePointThreeSeconds) {
    const ScenarioOutcome outcome = runner.Play("retry_in_air");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    const TraceEvent* retry = trace.First("sub_state", "InGame_Retry");
    ASSERT_NE(retry, nullptr);
    const TraceEvent* lobby = trace.First("game_state", "Lobby", retry->frame);
    ASSERT_NE(lobby, nullptr);
    EXPECT_NEAR(lobby->t - retry->t, 1.3, kFrame + 1e-6);
    EXPECT_EQ(trace.First("sub_state", "InGame_Fail"), nullptr);
    EXPECT_EQ(outcome.summary["current_stage"], 1);
}

// Closing the rewarded ad opens the next lobby from the ad's report, in the frame that also wakes
// and drops the result screen's objects.
TEST_F(SessionRunTest, SkippingTheLastStageThroughTheRewardedAdReachesTheNextLobby) {
    const ScenarioOutcome outcome = runner.Play("skip_after_fail_stage35");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    const TraceEvent* reward = trace.First("ad", "reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(trace.First("game_state", "Lobby", reward->frame), nullptr);
    EXPECT_EQ(outcome.summary["sub_state"], "None");
}

TEST_F(SessionRunTest, InterstitialsArePacedByTheStoredInterval) {
    runner.SetPref("interstitialInterval", "14");
    const ScenarioOutcome outcome = runner.Play("session");
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    // Next at about 11.7 s (past the flip guide) is inside the first 14 s; the second Next is
    // past them; Retry comes less than 14 s after that ad closed.
    const auto shows = trace.All("ad", "show");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].fields["unit"].Text(), "interstitial");
    EXPECT_GE(shows[0].t, 14.0);
    EXPECT_EQ(shows[1].fields["unit"].Text(), "rewarded");
    EXPECT_EQ(trace.Count("analytics", "IS"), 1);
}

TEST_F(SessionRunTest, ARestartKeepsTheStageAndTheSwitches) {
    runner.SetPref("disabledSound", "true");
    runner.SetPref("disabledHaptic", "true");
    ASSERT_EQ(runner.Play("clean_dive").process.exit, 0);
    const ScenarioOutcome second = runner.Play("dive_stored_stage");
    ASSERT_EQ(second.process.exit, 0) << second.process.err;
    const TraceQuery trace(second.trace);
    const TraceEvent* stage = trace.First("stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->fields["key"].Integer(), 2);
    EXPECT_EQ(trace.Count("sound"), 0);
    EXPECT_EQ(trace.Count("haptic"), 0);
    EXPECT_NE(trace.First("player_state", "Success"), nullptr);
    EXPECT_EQ(runner.GetPref("disabledSound"), "true");
    EXPECT_EQ(runner.GetPref("disabledHaptic"), "true");
    EXPECT_EQ(runner.GetPref("currentStage"), "3");
}

TEST_F(SessionRunTest, FailedAdLoadsAreAskedAgainAndNothingShows) {
    const ScenarioOutcome outcome = runner.Play("clean_dive", {"PLUNGE_ADS=fail-load"});
    ASSERT_EQ(outcome.process.exit, 0) << outcome.process.err;
    const TraceQuery trace(outcome.trace);
    std::vector<double> interstitialLoads;
    for (const TraceEvent& event : trace.All("ad", "load")) {
        if (event.fields["unit"] == TraceValue("interstitial")) interstitialLoads.push_back(event.t);
    }
    ASSERT_GE(interstitialLoads.size(), 2u);
    // Each failure (1 s after its load) waits 3 s before asking again.
    EXPECT_NEAR(interstitialLoads[1] - interstitialLoads[0], 4.0, kFrame + 1e-6);
    EXPECT_GE(trace.Count("ad", "load_failed"), 2);
    EXPECT_EQ(trace.Count("ad", "show"), 0);
    EXPECT_EQ(trace.Count("ad", "displayed"), 0);
    EXPECT_EQ(trace.First("ui", "ad.interstitial"), nullptr);
    EXPECT_EQ(outcome.summary["current_stage"], 2);
}

}  // namespace
}  // namespace plunge
