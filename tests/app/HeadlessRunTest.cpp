/*
 * Exercises the command line of the game binary from end to end, covering refused starts, help,
 * named commands, play scripts, pausing and repeatability. A test writes play.txt with Script,
 * launches with Run, then checks the exit status, the JSON summary on the last line of output and
 * the trace. Script therefore comes before Run and Trace after it, all on the same temporary
 * directory. The expected frame counts rest on 60 frames to a second of script clock.
 */
#include "support/PlungeProcess.h"
#include "app/TraceReader.h"
#include "support/TempDir.h"

#include <algorithm>
#include <optional>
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
        // The result points into `events`, so it can be used only while that vector lives
        // unchanged. Null means that no log event has this message.
        const auto found = std::find_if(events.begin(), events.end(), [&](const TraceEvent& e) {
            return e.kind == "log" && e.fields["message"] == TraceValue(message);
        });
        return found == events.end() ? nullptr : &*found;
    }

    test::TempDir dir;
};

// One command line that must be refused, with the beginning of the error line it has to give.
struct BadStart {
    std::vector<std::string> arguments;
    std::string script;  // written to play.txt when not empty
    std::string message;
};

TEST_F(HeadlessRunTest, RefusedStartsExitTwoNamingTheFlagAndWriteNoData) {
    // Line numbers in script messages count from 1, so a fault in the second line reads
    // play.txt:2. /dev/zero never ends, so its two cases pass only if reading stops at the limit,
    // 1 MiB for a script and 64 KiB for a config, instead of waiting for the end of the file.
    const std::vector<BadStart> cases = {
        {{"--headless", "--seed", "abc"}, "", "plunge: --seed: expected a whole number, got \"abc\""},
        {{"--headless", "--bogus"}, "", "plunge: unknown flag \"--bogus\""},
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
        {{"--headless", "--audio-out", "."}, "", "plunge: --audio-out: cannot write \".\": it is a directory"},
        {{"--headless", "--audio-out", "no/such/dir/out.wav"}, "", "plunge: --audio-out: cannot write \"no/such/dir/out.wav\""},
        {{"--headless", "--script", "/dev/zero"}, "", "plunge: --script: cannot read \"/dev/zero\": larger than 1 MiB"},
        {{"--headless", "--config", "/dev/zero"}, "", "plunge: --config: cannot read \"/dev/zero\": larger than 64 KiB"},
        {{"frobnicate"}, "", "plunge: unknown command \"frobnicate\""},
        // Without --headless (the headless fallback) a refused start still says only what is wrong.
        {{"--script", "play.txt"}, "at 1 jump\n", "plunge: play.txt:1: unknown action \"jump\""},
    };
    for (const BadStart& bad : cases) {
        std::vector<std::string> arguments = bad.arguments;
        // The pair goes at the end, so `--headless --script` becomes `--headless --script
        // --data-dir data`. The expected "missing value" then also shows that a following flag is
        // not taken as the script's name. The two cases without --headless run with no data
        // directory named.
        if (arguments[0] == "--headless") {
            arguments.push_back("--data-dir");
            arguments.push_back("data");
        }
        // A script stays on disk for the cases after it, which does no harm here because each case
        // that names play.txt brings its own text.
        if (!bad.script.empty()) Script(bad.script);
        const auto run = Run(arguments);
        const std::string what = testing::PrintToString(bad.arguments);
        EXPECT_EQ(run.exit, 2) << what;
        EXPECT_THAT(run.err, StartsWith(bad.message)) << what;
        // Exactly one newline means one complete line, with no usage text or second error after
        // it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << what;
        // These two checks matter for the cases that name no data directory, where a start that
        // got too far could create a default one.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg")) << what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "home")) << what;
    }
}

// A recording that meets a full disk mid-run fails the run, naming the file, instead of
// passing for a finished one.
TEST_F(HeadlessRunTest, AnOutputThatFillsTheDiskFailsTheRunNamingIt) {
    // /dev/full opens like an ordinary file and then fails each write for lack of space. The start
    // is therefore not refused, and the error can show only once the run writes its output. The
    // short --max-time keeps the run small.
    for (const std::string flag : {"--audio-out", "--trace"}) {
        const auto run = Run({"--headless", "--data-dir", "data", "--max-time", "2", flag, "/dev/full"});
        EXPECT_EQ(run.exit, 2) << flag;
        EXPECT_THAT(run.err, HasSubstr("/dev/full")) << flag;
        EXPECT_THAT(run.err, HasSubstr("No space left on device")) << flag;
    }
}

TEST_F(HeadlessRunTest, HelpPrintsUsageAndExitsZero) {
    const auto run = Run({"--help"});
    EXPECT_EQ(run.exit, 0);
    EXPECT_THAT(run.out, HasSubstr("Usage: plunge"));
    for (const char* flag : {"--headless", "--script", "--trace", "--data-dir", "--seed", "--screen", "--config", "--max-time"}) {
        EXPECT_THAT(run.out, HasSubstr(flag));
    }
    EXPECT_THAT(run.out, HasSubstr("Exit status"));
    EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunTest, CommandHelpAndVersionExitZeroOnStandardOutput) {
    const std::vector<std::vector<std::string>> lines = {
        {"--version"}, {"prefs", "set", "--help"}, {"solve", "-h"}, {"--data-dir", "data", "config", "--help"}};
    for (const std::vector<std::string>& line : lines) {
        const auto run = Run(line);
        EXPECT_EQ(run.exit, 0) << testing::PrintToString(line);
        // An empty prefix matches any text, so only --version is held to its beginning. The next
        // check makes sure that the help lines printed something.
        EXPECT_THAT(run.out, StartsWith(line.front() == "--version" ? "plunge " : "")) << testing::PrintToString(line);
        EXPECT_NE(run.out, "") << testing::PrintToString(line);
        EXPECT_EQ(run.err, "") << testing::PrintToString(line);
    }
    // Asking a command for help must not create the data directory, even when one is named.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

TEST_F(HeadlessRunTest, ScriptDrivesTheGameAndTheTraceShowsIt) {
    // A `when` line waits for something to happen in the game, and an `after` line counts from the
    // line before it. The press thus comes 5 s after stage 1 begins, whatever frame that is, while
    // `end 10` is a time on the script clock itself and gives the 600 frames expected below.
    Script(
        "# the lobby, stage 1 past its guide, a crouch held 0.5 s, the launch\n"
        "when game_state Lobby\n"
        "after 0.1 stage 1\n"
        "when stage 1\n"
        "after 5 down 540 1300\n"
        "after 0.5 up\n"
        "when player_state Jump\n"
        "end 10\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["frames"], 600);
    EXPECT_EQ(summary["script_complete"], true);
    EXPECT_EQ(summary["attempts"], 1);

    const auto events = Trace();
    // Takes a TraceValue and not a string, because the stage key is looked up as the number 1. The
    // pointer leads into `events`.
    const auto find = [&](const std::string& kind, const std::string& field, const TraceValue& value) {
        const auto found = std::find_if(events.begin(), events.end(), [&](const TraceEvent& e) {
            return e.kind == kind && e.fields[field] == value;
        });
        return found == events.end() ? nullptr : &*found;
    };
    const TraceEvent* stage = find("stage", "key", 1);
    const TraceEvent* crouch = find("player_state", "value", "Crouch");
    const TraceEvent* jump = find("player_state", "value", "Jump");
    // All three are dereferenced below, so a missing event has to end the test here.
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(crouch, nullptr);
    ASSERT_NE(jump, nullptr);
    // At 60 frames a second the 5 s before the press are 300 frames, and the 0.5 s it is held are
    // 30.
    EXPECT_EQ(crouch->frame, stage->frame + 300);
    EXPECT_EQ(jump->frame, crouch->frame + 30);
    // The comparison is strict, so several events in one frame still count as sorted.
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const TraceEvent& a, const TraceEvent& b) { return a.frame < b.frame; }));
}

TEST_F(HeadlessRunTest, AWhenNeverMetLeavesTheScriptIncomplete) {
    // The second line waits for a log message that does not come, so `end 5` is not reached and
    // --max-time stops the run after 3 s, which is 180 frames. An unfinished script exits with 1,
    // unlike a refused start, which exits with 2.
    Script("at 0.5 down 1 1\nwhen log never said\nend 5\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--max-time", "3", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 1);
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["frames"], 180);
    EXPECT_EQ(summary["time"], 3.0);
    EXPECT_EQ(summary["script_complete"], false);
    EXPECT_EQ(summary["exit"], 1);
}

TEST_F(HeadlessRunTest, PausedFramesGoOnWhileGameTimeStandsStill) {
    // `after 3` has to count on the script clock, which runs on during the pause. Counted in game
    // time, which stands still, the resume would not come.
    Script("at 2 pause\nafter 3 resume\nend 7\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 0) << run.err;
    // 7 s of script clock, 3 of them in the background: 420 frames, 4 s of game time.
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["frames"], 420);
    EXPECT_EQ(summary["time"], 4.0);
    // Nothing in the background moves game time on: every event there has the time of the pause.
    std::optional<double> pausedAt;
    for (const TraceEvent& event : Trace()) {
        // The pause lasts from 2 s to 5 s, so frames 121 to 300 belong to it.
        if (event.frame <= 120 || event.frame > 300) continue;
        // The first event found in the pause sets the time that the others are compared with.
        if (!pausedAt) pausedAt = event.t;
        EXPECT_DOUBLE_EQ(event.t, *pausedAt) << event.kind;
    }
    // With no event in those frames the loop would have compared nothing and passed, so at least
    // one is required.
    ASSERT_TRUE(pausedAt.has_value());
}

TEST_F(HeadlessRunTest, TapOfAnElementNotShownEndsTheRunNamingTheLine) {
    // The tap falls due at 1 + 1 = 2 s, which would be frame 120. The run ends there without
    // counting that frame, hence 119 in the summary.
    Script("at 1 down 5 5\nafter 1 tap lobby.play\nend 5\n");
    const auto run = Run({"--headless", "--script", "play.txt", "--trace", "run.jsonl", "--data-dir", "data"});
    EXPECT_EQ(run.exit, 2);
    EXPECT_EQ(run.err, "plunge: play.txt:2: tap \"lobby.play\": no such element is shown\n");
    // A run that fails after it has started still prints its summary, while a refused start prints
    // nothing on standard output.
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["exit"], 2);
    EXPECT_EQ(summary["script_complete"], false);
    EXPECT_EQ(summary["frames"], 119);
    EXPECT_NE(Log(Trace(), "remote settings: no address configured, serving the stored settings"), nullptr);  // what ran before is kept
}

TEST_F(HeadlessRunTest, SameScriptAndSeedGiveTheSameTraceByteForByte) {
    // Each run on fresh data: a second start on the same data is a return, not an install.
    const auto first = Run({"--headless", "--seed", "7", "--trace", "run.jsonl", "--data-dir", "data1"});
    // Kept in memory before the second run writes over the file.
    const std::string trace = test::ReadFile(dir.Path() / "run.jsonl");
    // The same options spelled with an equals sign, so both spellings have to be read alike for
    // the results to match.
    const auto second = Run({"--headless", "--seed=7", "--trace=run.jsonl", "--data-dir=data2"});
    EXPECT_EQ(first.exit, 0) << first.err;
    // The two data directories have different names, so the output may not mention them.
    EXPECT_EQ(first.out, second.out);
    EXPECT_GT(Trace().size(), 10u);
    EXPECT_EQ(test::ReadFile(dir.Path() / "run.jsonl"), trace);
}

TEST_F(HeadlessRunTest, CommandsRunByName) {
    // Only the recognition of the name is checked. The exit status is left open, as the commands
    // run here without arguments of their own.
    for (const char* command : {"prefs", "events", "config", "validate"}) {
        const auto run = Run({"--data-dir", "data", command});
        EXPECT_THAT(run.err, Not(HasSubstr("unknown command"))) << command;
    }
    const auto unknown = Run({"--data-dir", "data", "frobnicate"});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_EQ(unknown.err,
              "plunge: unknown command \"frobnicate\": use prefs, events, config, validate, solve, preview or replay (see plunge --help)\n");
}

TEST_F(HeadlessRunTest, BarePlungeWithNoDisplayPlaysTheSessionHeadlessAndSaysSo) {
    const auto run = Run({"--data-dir", "data"});
    EXPECT_EQ(run.exit, 0);
    // The whole error stream is compared, so this notice must be the only thing on it. The test
    // relies on the child process seeing neither of the two variables.
    EXPECT_EQ(run.err, "plunge: no display (DISPLAY and WAYLAND_DISPLAY are unset); playing the headless session\n");
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["script_complete"], true);
    EXPECT_EQ(summary["successes"], 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg"));
}

}  // namespace
}  // namespace plunge
