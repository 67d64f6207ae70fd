#include "PlungeProcess.h"
#include "app/TraceReader.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the real binary in a fresh directory; scripts and traces live beside it.
class HeadlessRunTest : public ::testing::Test {
protected:
    test::PlungeRun Run(std::vector<std::string> arguments) { return test::RunPlungeProcess(arguments, dir.Path()); }
    void Script(const std::string& text) { test::WriteFile(dir.Path() / "play.txt", text); }
    std::vector<TraceEvent> Trace() { return TraceReader::ReadFile(dir.Path() / "run.jsonl"); }

    // The first log event with `message`.
    static const TraceEvent* Log(const std::vector<TraceEvent>& events, const std::string& message) {
        const auto found = std::find_if(events.begin(), events.end(), [&](const TraceEvent& e) {
            return e.kind == "log" && e.fields.value("message", "") == message;
        });
        return found == events.end() ? nullptr : &*found;
    }

    test::TempDir dir;
};

struct BadStart {
    std::vector<std::string> arguments;
    std::string script;  // written to play.txt when not empty
    std::string message;
};

TEST_F(HeadlessRunTest, RefusedStartsExitTwoNamingTheFlagAndWriteNoData) {
    const std::vector<BadStart> cases = {
        {{"--headless", "--seed", "abc"}, "", "plunge: --seed: expected a whole number, got \"abc\""},
        {{"--headless", "--bogus"}, "", "plunge: --bogus: unknown flag"},
        {{"--headless", "--screen=5"}, "", "plunge: --screen: expected WIDTHxHEIGHT"},
        {{"--headless", "--max-time", "-1"}, "", "plunge: --max-time: expected a positive number of seconds"},
        {{"--headless", "--script"}, "", "plunge: --script: missing value"},
        {{"--headless", "--script", "nothere.txt"}, "", "plunge: --script: cannot read \"nothere.txt\": no such file"},
        {{"--headless", "--script", "."}, "", "plunge: --script: cannot read \".\": it is a directory"},
        {{"--headless", "--config", "deploy.json"}, "", "plunge: --config: cannot read \"deploy.json\": no such file"},
        {{"--headless", "--script", "play.txt"}, "at 1 down 5 5\nat 2 jump\n", "plunge: play.txt:2: unknown action \"jump\""},
        {{"--headless", "--script", "play.txt"}, "at 3 up\nat 1 up\n", "plunge: play.txt:2: \"at 1 up\" is earlier"},
        {{"--headless", "--trace", "."}, "", "plunge: --trace: cannot write \".\": it is a directory"},
        {{"--headless", "--trace", "no/such/dir/run.jsonl"}, "", "plunge: --trace: cannot write \"no/such/dir/run.jsonl\""},
        {{"frobnicate"}, "", "plunge: unknown command \"frobnicate\""},
        // Without --headless (the demo fallback) a refused start still says only what is wrong.
        {{"--script", "play.txt"}, "at 1 jump\n", "plunge: play.txt:1: unknown action \"jump\""},
    };
    for (const BadStart& bad : cases) {
        std::vector<std::string> arguments = bad.arguments;
        if (arguments[0] == "--headless") {
            arguments.push_back("--data-dir");
            arguments.push_back("data");
        }
        if (!bad.script.empty()) Script(bad.script);
        const auto run = Run(arguments);
        const std::string what = testing::PrintToString(bad.arguments);
        EXPECT_EQ(run.exit, 2) << what;
        EXPECT_THAT(run.err, StartsWith(bad.message)) << what;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg")) << what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "home")) << what;
    }
}

TEST_F(HeadlessRunTest, HelpPrintsUsageAndExitsZero) {
    const auto run = Run({"--help"});
    EXPECT_EQ(run.exit, 0);
    EXPECT_THAT(run.out, StartsWith("usage:"));
    for (const char* flag : {"--headless", "--script", "--trace", "--data-dir", "--seed", "--screen", "--config", "--max-time"}) {
        EXPECT_THAT(run.out, HasSubstr(flag));
    }
    EXPECT_THAT(run.out, HasSubstr("Exit status"));
    EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunTest, ScriptDrivesTheDemoAndTheTraceShowsIt) {
    Script(
        "# press, release, wait for the third bounce, press again\n"
        "at 1 down 540 960\n"
        "after 0.25 up\n"
        "when log demo: bounce 3\n"
        "after 0.5 down 100 200\n"
        "after 0.5 up\n"
        "end 6\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(nlohmann::json::parse(run.LastLine()),
              nlohmann::json::parse(R"({"frames":360,"time":6.0,"script_complete":true,"exit":0})"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));

    const auto events = Trace();
    const TraceEvent* firstDown = Log(events, "demo: finger down at 540,960");
    ASSERT_NE(firstDown, nullptr);
    EXPECT_EQ(firstDown->frame, 60);
    EXPECT_DOUBLE_EQ(firstDown->t, 1.0);
    const TraceEvent* firstUp = Log(events, "demo: finger up at 540,960 after 0.25 s");
    ASSERT_NE(firstUp, nullptr);
    EXPECT_EQ(firstUp->frame, 75);
    const TraceEvent* bounce = Log(events, "demo: bounce 3");
    ASSERT_NE(bounce, nullptr);
    const TraceEvent* secondDown = Log(events, "demo: finger down at 100,200");
    ASSERT_NE(secondDown, nullptr);
    EXPECT_EQ(secondDown->frame, bounce->frame + 30);
    const TraceEvent* secondUp = Log(events, "demo: finger up at 100,200 after 0.50 s");
    ASSERT_NE(secondUp, nullptr);
    EXPECT_EQ(secondUp->frame, bounce->frame + 60);
    EXPECT_NE(Log(events, "demo: echo"), nullptr);
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const TraceEvent& a, const TraceEvent& b) { return a.frame < b.frame; }));
}

TEST_F(HeadlessRunTest, AWhenNeverMetLeavesTheScriptIncomplete) {
    Script("at 0.5 down 1 1\nwhen log demo: bounce 1000\nend 5\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--max-time", "3", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(nlohmann::json::parse(run.LastLine()),
              nlohmann::json::parse(R"({"frames":180,"time":3.0,"script_complete":false,"exit":1})"));
}

TEST_F(HeadlessRunTest, PausedFramesGoOnWhileGameTimeStandsStill) {
    Script("at 2 pause\nafter 3 resume\nend 7\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 0) << run.err;
    // 7 s of script clock, 3 of them in the background: 420 frames, 4 s of game time.
    EXPECT_EQ(nlohmann::json::parse(run.LastLine()),
              nlohmann::json::parse(R"({"frames":420,"time":4.0,"script_complete":true,"exit":0})"));
    const auto events = Trace();
    const TraceEvent* paused = Log(events, "demo: paused");
    const TraceEvent* resumed = Log(events, "demo: resumed");
    ASSERT_NE(paused, nullptr);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->frame - paused->frame, 180);
    EXPECT_DOUBLE_EQ(resumed->t, paused->t);
    // No bounce while in the background: the routine's clock stood still too.
    for (const TraceEvent& event : events) {
        if (event.frame > paused->frame && event.frame <= resumed->frame) {
            EXPECT_EQ(&event, resumed);
        }
    }
    EXPECT_NE(Log(events, "demo: bounce 3"), nullptr);
    EXPECT_EQ(Log(events, "demo: bounce 4"), nullptr);
}

TEST_F(HeadlessRunTest, TapOfAnElementNotShownEndsTheRunNamingTheLine) {
    Script("at 1 down 5 5\nafter 1 tap lobby.play\nend 5\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.err, "plunge: play.txt:2: tap \"lobby.play\": no such element is shown\n");
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["exit"], 2);
    EXPECT_EQ(summary["script_complete"], false);
    EXPECT_EQ(summary["frames"], 119);
    EXPECT_NE(Log(Trace(), "demo: finger down at 5,5"), nullptr);  // what ran before is kept
}

TEST_F(HeadlessRunTest, SameScriptAndSeedGiveTheSameTraceByteForByte) {
    const auto first = Run({"--headless", "--seed", "7", "--trace", "run.jsonl", "--data-dir", "data"});
    const std::string trace = test::ReadFile(dir.Path() / "run.jsonl");
    const auto second = Run({"--headless", "--seed=7", "--trace=run.jsonl", "--data-dir=data"});
    EXPECT_EQ(first.exit, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_GT(Trace().size(), 10u);
    EXPECT_EQ(test::ReadFile(dir.Path() / "run.jsonl"), trace);
}

TEST_F(HeadlessRunTest, TheDemoScriptWaitsForTheBannerAndTapsTheButton) {
    const auto run = Run({"--headless", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto events = Trace();
    const auto banner = std::find_if(events.begin(), events.end(), [](const TraceEvent& e) {
        return e.kind == "ui" && e.fields.value("element", "") == "demo.banner" && e.fields.value("shown", false);
    });
    ASSERT_NE(banner, events.end());
    std::vector<std::string> counts;
    long long firstPress = 0;
    int boardPresses = 0;
    for (const TraceEvent& event : events) {
        if (event.kind == "log" && event.fields.value("message", "").starts_with("demo: finger down")) ++boardPresses;
        if (event.kind == "text" && event.fields.value("element", "") == "demo.count") {
            counts.push_back(event.fields.value("text", ""));
        }
        if (firstPress == 0 && event.kind == "log" && event.fields.value("message", "") == "demo: button pressed") {
            firstPress = event.frame;
        }
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2"}));
    // Pressed 0.5 s after the banner showed, released a frame later: the click.
    EXPECT_EQ(firstPress, banner->frame + 31);
    // The script's two presses off the panel reach the board; the taps on the button do not.
    EXPECT_EQ(boardPresses, 2);
}

TEST_F(HeadlessRunTest, CommandsRunByName) {
    for (const char* command : {"prefs", "events", "config"}) {
        const auto run = Run({"--data-dir", "data", command});
        EXPECT_THAT(run.err, Not(HasSubstr("unknown command"))) << command;
    }
    const auto unknown = Run({"--data-dir", "data", "frobnicate"});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_EQ(unknown.err, "plunge: unknown command \"frobnicate\" (see plunge --help)\n");
}

TEST_F(HeadlessRunTest, BarePlungePlaysTheDemoAndSaysSo) {
    const auto run = Run({});
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.err, "plunge: there is no desktop window yet; running the headless demo\n");
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["script_complete"], true);
    EXPECT_EQ(summary["frames"], 600);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg"));
}

}  // namespace
}  // namespace plunge
