/*
 * Checks how CommandLine::Parse turns a list of words and an environment lookup into
 * LaunchOptions, and when it throws StartError instead. The words leave out the program name, and
 * the environment is a lambda over a map, so HOME and XDG_DATA_HOME come from the test and not
 * from the machine. Accepted lines are compared field by field. Help texts and refusals run
 * through tables whose expected strings are substrings of the real text, so wording around them
 * may change freely.
 */
#include "support/PlungeProcess.h"
#include "app/CommandLine.h"
#include "app/StartError.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace plunge {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// Stands in for the process environment: a name in the map gives its value, any other name gives
// nullptr, as getenv does for an unset variable. An empty string in the map is therefore a
// variable that is set but empty, not an unset one.
CommandLine::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    // The map moves into the lambda, which owns it from then on. The pointer handed out points
    // into that map, so it is good only as long as the callable that gave it.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        // The null result has to stay distinct from an empty string, because
        // DataDirFollowsTheFlagThenXdgThenHome relies on telling an unset variable from a set one.
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// HOME alone is enough to settle a data directory, here /home/diver/.local/share/plunge. Without
// it a plain headless line throws, so tests about something else pass this to keep that refusal
// out of their results.
const CommandLine::Environment kHomeOnly = FakeEnvironment({{"HOME", "/home/diver"}});

// One line mixes `--flag value` with `--flag=value`, for instance `--screen 720x1280` beside
// `--seed=42`, so a parser that handled one form alone would fail here.
TEST(CommandLine, ReadsEveryFlagInBothForms) {
    test::TempDir dir;
    // Both files have to exist before the parse: Parse reads them itself and hands back their
    // contents in scriptText and configText. A path it cannot read is refused, as the table of bad
    // flags shows.
    const auto script = test::WriteFile(dir.Path() / "play.txt", "end 1\n");
    const auto config = test::WriteFile(dir.Path() / "deploy.json", "{}");
    const LaunchOptions options = CommandLine::Parse(
        {"--headless", "--script", script.string(), "--trace=run.jsonl", "--data-dir", "/tmp/d", "--seed=42",
         "--screen", "720x1280", "--config=" + config.string(), "--max-time", "12.5", "--no-tutorial"},
        kHomeOnly);
    EXPECT_EQ(options.mode, LaunchOptions::Mode::Headless);
    EXPECT_TRUE(options.headlessAsked);
    EXPECT_EQ(options.scriptPath, script);
    EXPECT_EQ(options.scriptText, "end 1\n");
    EXPECT_EQ(options.tracePath, "run.jsonl");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 42u);
    // The number before the x is the width: 720x1280 is a portrait screen, and swapped fields
    // would show up as 1280 by 720.
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.screenHeight, 1280);
    EXPECT_EQ(options.configText, "{}");
    EXPECT_DOUBLE_EQ(options.maxTime, 12.5);
    EXPECT_FALSE(options.tutorial);
}

// An empty line is a valid one. These values are what a caller gets for each flag left out, so
// changing a default means changing it here as well.
TEST(CommandLine, DefaultsWithoutFlags) {
    const LaunchOptions options = CommandLine::Parse({}, kHomeOnly);
    EXPECT_EQ(options.mode, LaunchOptions::Mode::Headless);
    // The mode is Headless with or without the flag, so headlessAsked is the field that tells a
    // line that asked for it from one that fell back to it.
    EXPECT_FALSE(options.headlessAsked);
    EXPECT_FALSE(options.scriptPath);
    EXPECT_FALSE(options.tracePath);
    EXPECT_EQ(options.seed, 0u);
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 1920);
    EXPECT_DOUBLE_EQ(options.maxTime, 600.0);
    EXPECT_TRUE(options.tutorial);
}

// The three sources differ in what is added to them. The flag's path is taken as it stands,
// XDG_DATA_HOME gets /plunge, and HOME gets /.local/share/plunge. With both variables set, /x wins
// over /h, and the flag wins over both.
TEST(CommandLine, DataDirFollowsTheFlagThenXdgThenHome) {
    const auto both = FakeEnvironment({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}});
    EXPECT_EQ(CommandLine::Parse({"--data-dir=/d"}, both).dataDir, "/d");
    EXPECT_EQ(CommandLine::Parse({"--headless"}, both).dataDir, "/x/plunge");
    EXPECT_EQ(CommandLine::Parse({"--headless"}, kHomeOnly).dataDir, "/home/diver/.local/share/plunge");
    EXPECT_EQ(CommandLine::Parse({"prefs", "list"}, kHomeOnly).dataDir, "/home/diver/.local/share/plunge");
    // With no flag and neither variable there is nowhere to put the data, and the parse throws
    // rather than choosing a directory of its own.
    EXPECT_THROW(CommandLine::Parse({"--headless"}, FakeEnvironment({})), StartError);
}

TEST(CommandLine, HelpAndCommands) {
    EXPECT_EQ(CommandLine::Parse({"--help"}, kHomeOnly).mode, LaunchOptions::Mode::Help);
    // Help wins over the mode asked for earlier on the same line, so no game starts.
    EXPECT_EQ(CommandLine::Parse({"--headless", "--help"}, kHomeOnly).mode, LaunchOptions::Mode::Help);
    // A word that starts with a dash is a key after `--`.
    const LaunchOptions command = CommandLine::Parse({"prefs", "get", "--", "-x"}, kHomeOnly);
    EXPECT_EQ(command.mode, LaunchOptions::Mode::Command);
    EXPECT_EQ(command.command, "prefs");
    EXPECT_EQ(command.prefs.verb, "get");
    EXPECT_EQ(command.prefs.key, "-x");
    // The value /d stands where a command could, so the parser has to consume it with its flag
    // before it looks for the command word.
    const LaunchOptions afterFlags = CommandLine::Parse({"--data-dir", "/d", "prefs", "list"}, kHomeOnly);
    EXPECT_EQ(afterFlags.command, "prefs");
    EXPECT_EQ(afterFlags.prefs.verb, "list");
    EXPECT_EQ(afterFlags.dataDir, "/d");
}

// Flags shared by the commands are accepted on either side of the command word, and in the last
// line even between prefs and its verb. The four lines ask for the same directories and file, so
// one set of expectations serves them.
TEST(CommandLine, GlobalFlagsGoBeforeOrAfterTheCommand) {
    test::TempDir dir;
    const std::string config = test::WriteFile(dir.Path() / "deploy.json", "{}").string();
    const std::vector<std::vector<std::string>> lines = {
        {"--data-dir", "/d", "--assets", "/a", "--config", config, "config"},
        {"config", "--data-dir", "/d", "--assets=/a", "--config", config},
        {"--assets", "/a", "config", "--config=" + config, "--data-dir=/d"},
        {"prefs", "--data-dir", "/d", "list", "--assets", "/a", "--config", config},
    };
    // The assertions are shared by the lines, so each failure prints the line it came from.
    for (const std::vector<std::string>& line : lines) {
        const LaunchOptions options = CommandLine::Parse(line, kHomeOnly);
        EXPECT_EQ(options.mode, LaunchOptions::Mode::Command) << testing::PrintToString(line);
        EXPECT_EQ(options.dataDir, "/d") << testing::PrintToString(line);
        EXPECT_EQ(options.assetsDir, std::filesystem::path("/a")) << testing::PrintToString(line);
        EXPECT_EQ(options.configPath, std::filesystem::path(config)) << testing::PrintToString(line);
        EXPECT_EQ(options.configText, "{}") << testing::PrintToString(line);
    }
}

// Each command fills a member of its own in LaunchOptions: prefs, events, config, validate or
// solve. The checks cover what was asked and, where it matters, what an option left out looks
// like.
TEST(CommandLine, EachCommandGetsWhatItWasAsked) {
    // A negative number is taken as the value without a `--` before it, since a stored value may
    // well be one.
    const LaunchOptions set = CommandLine::Parse({"prefs", "set", "k", "-5"}, kHomeOnly);
    EXPECT_EQ(set.prefs.verb, "set");
    EXPECT_EQ(set.prefs.key, "k");
    EXPECT_EQ(set.prefs.value, "-5");
    EXPECT_TRUE(CommandLine::Parse({"prefs", "list", "--json"}, kHomeOnly).prefs.json);
    const LaunchOptions events = CommandLine::Parse({"events", "--since=2024-05-01", "--json"}, kHomeOnly);
    // A date alone means midnight UTC at its start: 2024-05-01 00:00:00 is 1714521600 seconds
    // after the epoch. A reading in local time would fail on machines in other zones.
    EXPECT_EQ(events.events.since, 1714521600);
    EXPECT_TRUE(events.events.json);
    EXPECT_TRUE(CommandLine::Parse({"config", "--json"}, kHomeOnly).config.json);
    const LaunchOptions validate = CommandLine::Parse({"validate", "--json", "somewhere"}, kHomeOnly);
    EXPECT_EQ(validate.validate.dir, std::filesystem::path("somewhere"));
    EXPECT_TRUE(validate.validate.json);
    // No directory given stays an empty optional and is not filled in with a default path.
    EXPECT_FALSE(CommandLine::Parse({"validate"}, kHomeOnly).validate.dir);
    const LaunchOptions solve = CommandLine::Parse({"solve", "3", "--log-trials", "-1", "--json", "12"}, kHomeOnly);
    // Keys are gathered in the order typed, even with flags between them, and -1 counts as a key
    // although it starts with a dash.
    EXPECT_EQ(solve.solve.keys, (std::vector<int>{3, -1, 12}));
    EXPECT_TRUE(solve.solve.logTrials);
    EXPECT_TRUE(solve.solve.json);
    EXPECT_FALSE(solve.solve.human);
    // Zero jobs means that no number was given. The flag accepts 1 to 1024, so a typed value
    // cannot be mistaken for it.
    EXPECT_EQ(solve.solve.jobs, 0);
    EXPECT_FALSE(solve.solve.slowSpeed);
    // The speed is kept as a yes or no: 0.75 sets it, 1 leaves it as it is by default, and other
    // numbers such as 0.5 are refused.
    EXPECT_TRUE(CommandLine::Parse({"solve", "--speed", "0.75"}, kHomeOnly).solve.slowSpeed);
    EXPECT_FALSE(CommandLine::Parse({"solve", "--speed", "1"}, kHomeOnly).solve.slowSpeed);
    const LaunchOptions human = CommandLine::Parse(
        {"solve", "--human", "--sigma", "20.5", "--seed=7", "--trials", "300", "--jobs", "3", "--plot", "c.svg"}, kHomeOnly);
    // An assertion that stops the test is needed here, because the lines below look inside the
    // optional. It is set only when --human is on the line, and holds sigma, seed and trials.
    ASSERT_TRUE(human.solve.human);
    EXPECT_EQ(human.solve.human->sigmaMs, 20.5);
    EXPECT_EQ(human.solve.human->seed, 7u);
    EXPECT_EQ(human.solve.human->trials, 300);
    EXPECT_EQ(human.solve.jobs, 3);
    EXPECT_EQ(human.solve.plot, std::filesystem::path("c.svg"));
    const LaunchOptions adaptive = CommandLine::Parse({"solve", "--human"}, kHomeOnly);
    ASSERT_TRUE(adaptive.solve.human);
    // The bare --human takes the default sigma and leaves trials at 0. Since --trials 0 is
    // refused, that zero can only mean that no count was typed.
    EXPECT_EQ(adaptive.solve.human->sigmaMs, HumanOptions::kDefaultSigmaMs);
    EXPECT_EQ(adaptive.solve.human->trials, 0) << "adaptive";
}

// An empty command stands for the main help, whose Parse call gets the help flag alone.
struct HelpCase {
    std::vector<std::string> command;
    std::vector<std::string> mentions;  // its options and the variables that apply
};

// Each case is asked for with --help and with -h. The mentions are looked up one by one as
// substrings, so neither their order nor their layout is checked.
TEST(CommandLine, EveryCommandHasHelpWithItsFlagsAndVariables) {
    const std::vector<HelpCase> cases = {
        {{}, {"Usage: plunge", "--headless", "--script FILE", "--seed N", "--screen WxH", "--max-time SECONDS",
              "--audio-out", "--record FILE", "--dive LINK", "--designer", "--no-tutorial", "--data-dir DIR", "--assets DIR", "--config FILE", "--version", "PLUNGE_ADS",
              "PLUNGE_AD_SDK_KEY", "PLUNGE_ANALYTICS_URL", "XDG_DATA_HOME", "Exit status", "after D ACTION"}},
        {{"prefs"}, {"Usage: plunge prefs", "--data-dir DIR", "--assets DIR", "list", "reset", "no PLUNGE_ variable"}},
        {{"prefs", "list"}, {"Usage: plunge prefs list", "--json", "no PLUNGE_ variable"}},
        {{"prefs", "get"}, {"Usage: plunge prefs get", "KEY", "no PLUNGE_ variable"}},
        {{"prefs", "set"}, {"Usage: plunge prefs set", "KEY", "VALUE", "userKey 1 to 64"}},
        {{"prefs", "delete"}, {"Usage: plunge prefs delete", "KEY"}},
        {{"prefs", "reset"}, {"Usage: plunge prefs reset"}},
        {{"events"}, {"Usage: plunge events", "--since TIME", "--json", "--data-dir DIR", "no PLUNGE_ variable"}},
        {{"config"}, {"Usage: plunge config", "--json", "--config FILE", "--data-dir DIR", "PLUNGE_ADS", "PLUNGE_ATTRIBUTION_URL"}},
        {{"validate"}, {"Usage: plunge validate", "DIR", "--json", "--assets DIR", "no variable"}},
        {{"solve"}, {"Usage: plunge solve", "KEY", "--log-trials", "--human", "--sigma MS", "--seed N", "--trials N", "--jobs N", "--plot FILE.svg", "--json", "--assets DIR", "PLUNGE_ADS", "PLUNGE_AD_SDK_KEY"}},
        {{"preview"}, {"Usage: plunge preview", "KEY", "--out FILE.png", "--json", "--assets DIR", "PLUNGE_ADS"}},
        {{}, {"--screenshot-at SECONDS FILE.png"}},
    };
    for (const HelpCase& help : cases) {
        for (const char* flag : {"--help", "-h"}) {
            std::vector<std::string> line = help.command;
            line.push_back(flag);
            // Help has to work with no variables set, although a headless run with the same empty
            // environment throws for want of a data directory.
            const LaunchOptions options = CommandLine::Parse(line, FakeEnvironment({}));
            EXPECT_EQ(options.mode, LaunchOptions::Mode::Help) << testing::PrintToString(line);
            for (const std::string& mention : help.mentions) {
                EXPECT_THAT(options.helpText, HasSubstr(mention)) << testing::PrintToString(line);
            }
        }
    }
    // Checks the opposite direction for one command: a variable that has no bearing on solve must
    // stay out of its help.
    const std::string solveHelp = CommandLine::Parse({"solve", "--help"}, kHomeOnly).helpText;
    EXPECT_THAT(solveHelp, Not(HasSubstr("PLUNGE_ANALYTICS_URL"))) << "a trial uploads nothing";
}

TEST(CommandLine, TheMainHelpListsEveryCommandAndVersionPrintsTheVersion) {
    const std::string help = CommandLine::Parse({"--help"}, kHomeOnly).helpText;
    for (const char* command : {"prefs", "events", "config", "validate", "solve", "preview"}) {
        // Expects a row of its own for each command: two spaces of indent, the name, at least one
        // space, then a description that starts with a lowercase letter. A mention of the name in
        // running text does not count.
        EXPECT_THAT(help, ContainsRegex(std::string("\n  ") + command + " +[a-z]")) << command;
    }
    // The version travels the same way as help, as a text in helpText with the mode set to Help,
    // and needs no environment either.
    const LaunchOptions version = CommandLine::Parse({"--version"}, FakeEnvironment({}));
    EXPECT_EQ(version.mode, LaunchOptions::Mode::Help);
    // MatchesRegex compares the whole text, so it is three dotted numbers and one newline with
    // nothing after it.
    EXPECT_THAT(version.helpText, MatchesRegex("plunge [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

struct BadFlag {
    std::vector<std::string> arguments;
    std::string message;
};

// Each line must throw StartError with a message that contains the expected part. New flags belong
// here with their bad values, so that the message keeps naming the flag at fault.
TEST(CommandLine, RefusesBadFlagsNamingThem) {
    // Several cases sit just past a limit: 16385 against 16384 pixels, 86401 against 86400
    // seconds, 4294967296 against the 32-bit maximum, and 18446744073709551616, which is 2^64 and
    // no longer fits 64 bits. In `--script --seed 1` the next flag is not swallowed as the file
    // name, while `--sigma -1` does reach the range check. The last case holds an escape
    // character, which must appear in the message as the visible text \x1b and not reach the
    // terminal raw.
    const std::vector<BadFlag> cases = {
        {{"--headless", "--bogus"}, "unknown flag \"--bogus\" (see plunge --help)"},
        {{"-x"}, "unknown flag \"-x\""},
        {{"frobnicate"}, "unknown command \"frobnicate\": use prefs, events, config, validate, solve, preview or replay (see plunge --help)"},
        {{"--trace"}, "--trace: missing value"},
        {{"--record"}, "--record: missing value"},
        {{"--headless", "--record", "s.txt"}, "--record: only the window takes it, not --headless"},
        {{"--designer", "--headless"}, "--designer: only the window takes it, not --headless"},
        {{"--headless", "--dive", "plunge:#dive=AAAA"}, "--dive: only the window takes it, not --headless"},
        {{"prefs", "list", "--dive", "plunge:#dive=AAAA"}, "--dive: only the window takes it, not prefs"},
        {{"--dive="}, "--dive: missing value"},
        {{"prefs", "list", "--designer"}, "--designer: only the window takes it, not prefs"},
        {{"--data-dir="}, "--data-dir: missing value"},
        {{"prefs", "list", "--assets"}, "--assets: missing value"},
        {{"--headless", "--seed"}, "--seed: missing value"},
        {{"--script", "--seed", "1"}, "--script: missing value"},
        {{"--seed", "abc"}, "--seed: expected a whole number, got \"abc\""},
        {{"--seed=-3"}, "--seed: expected a whole number, got \"-3\""},
        {{"--seed=99999999999"}, "--seed: expected a whole number up to 4294967295"},
        {{"--seed="}, "--seed: missing value"},
        {{"--screen", "1080"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=0x100"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=10x10x10"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen=16385x100"}, "--screen: expected WIDTHxHEIGHT in pixels, each 1 to 16384"},
        {{"--screen=100x99999999999"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--seed=18446744073709551616"}, "--seed: expected a whole number"},
        {{"--max-time", "1e20"}, "--max-time: expected a positive number of seconds from 1/60 (one frame) to 86400, got \"1e20\""},
        {{"--max-time", "86401"}, "--max-time: expected a positive number of seconds from 1/60"},
        {{"--max-time", "0.001"}, "--max-time: expected a positive number of seconds from 1/60"},
        {{"--max-time", "nan"}, "--max-time: expected a positive number of seconds"},
        {{"--max-time", "inf"}, "--max-time: expected a positive number of seconds"},
        {{"--max-time", "0"}, "--max-time: expected a positive number of seconds from 1/60 (one frame) to 86400, got \"0\""},
        {{"--max-time=soon"}, "--max-time: expected a positive number of seconds"},
        {{"--headless=yes"}, "--headless: takes no value"},
        {{"--script", "/nonexistent/play.txt"}, "--script: cannot read \"/nonexistent/play.txt\": no such file"},
        {{"--script", "/tmp"}, "--script: cannot read \"/tmp\": it is a directory"},
        {{"--config=/nonexistent.json"}, "--config: cannot read \"/nonexistent.json\": no such file"},
        {{"config", "--config", "/nonexistent.json"}, "--config: cannot read \"/nonexistent.json\": no such file"},
        {{"--seed", "3", "prefs", "list"}, "--seed: only a headless run takes it, not prefs"},
        {{"solve", "--script", "play.txt"}, "--script: only a headless run takes it, not solve"},
        {{"prefs", "list", "--no-tutorial"}, "--no-tutorial: only a headless run takes it, not prefs"},
        {{"--headless", "validate"}, "--headless: a command runs no game"},
        {{"validate", "--json=yes"}, "--json: takes no value"},
        {{"solve", "1x"}, "solve: \"1x\" is not a stage key"},
        {{"solve", "--sigma", "20"}, "solve: --sigma: only with --human"},
        {{"solve", "--plot", "c.svg"}, "solve: --plot: only with --human"},
        {{"solve", "--human", "--sigma", "-1"}, "solve: --sigma: expected milliseconds from 0 to 1000, got \"-1\""},
        {{"solve", "--human", "--sigma", "nan"}, "solve: --sigma: expected milliseconds from 0 to 1000"},
        {{"solve", "--human", "--trials", "0"}, "solve: --trials: expected a whole number from 1 to 1000000, got \"0\""},
        {{"solve", "--human", "--seed", "4294967296"}, "solve: --seed: expected a whole number from 0 to 4294967295"},
        {{"solve", "--jobs", "many"}, "solve: --jobs: expected a whole number from 1 to 1024, got \"many\""},
        {{"solve", "--speed", "0.5"}, "solve: --speed: expected 1 or 0.75, got \"0.5\""},
        {{"solve", "--trials"}, "--trials: missing value"},
        {{"events", "--since", "May"}, "events: --since \"May\" is not a time"},
        {{"prefs", "get", "a", "b"}, "prefs get: unexpected argument \"b\" (see plunge prefs get --help)"},
        {{"--bogus\x1b[2J"}, "unknown flag \"--bogus\\x1b[2J\""},
    };
    for (const BadFlag& bad : cases) {
        try {
            CommandLine::Parse(bad.arguments, kHomeOnly);
            // Reached only when Parse returns. It records a failure without throwing, so the loop
            // goes on to the remaining cases.
            ADD_FAILURE() << "accepted " << testing::PrintToString(bad.arguments);
        } catch (const StartError& error) {
            // Parse gets a usable HOME, so an error seen here comes from the words on the line and
            // not from a data directory that could not be found.
            EXPECT_THAT(error.what(), HasSubstr(bad.message)) << testing::PrintToString(bad.arguments);
        }
    }
}

}  // namespace
}  // namespace plunge
