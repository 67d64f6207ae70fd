/*
 * Runs the preferences command as a shell would and checks its exit status, its output and what it
 * leaves in the store. The fixture passes the arguments through the command line parser first, and
 * only words it accepts reach RunPrefsCommand, which works on the store under a temporary data
 * directory. Values are then read back through a separate store object. Across the tests status 0
 * means done, 1 a missing key or a store that cannot be written, and 2 wrong usage or a refused
 * value.
 */
#include "support/CommandLineWords.h"
#include "app/PrefsCommand.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/trace/Trace.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace plunge {
namespace {

// Stands for the catalogue's answer. currentStage accepts 0 up to and including this number, so 36
// passes and 99 does not.
constexpr int kStageCount = 36;

// Output and error text are kept apart, so that a test can require one to be empty while it reads
// the other.
struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Only a path: nothing creates the directory until a command writes, which lets tests check
    // that reads and wrong usage leave no trace. It is declared after dir because its initialiser
    // uses dir.
    std::filesystem::path data = dir.Path() / "data";

    // `plunge prefs ARGS...` as the command line reads it.
    CommandRun Prefs(const std::vector<std::string>& args) {
        const test::CommandLineWords line("prefs", args);
        // A parse refusal never reaches the command: it becomes status 2 with the refusal as the
        // error text. Help likewise returns early, as status 0 with its text as output.
        if (!line.options) return {2, "", line.refusal};
        if (line.options->mode == LaunchOptions::Mode::Help) return {0, line.options->helpText, ""};
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunPrefsCommand(line.options->prefs, data, [] { return kStageCount; }, out, err);
        return {status, out.str(), err.str()};
    }
    // The store as the game sees it.
    std::optional<PrefValue> Stored(const std::string& key) {
        Trace trace;
        std::ostringstream err;
        // A new store is opened for each look and dropped at once, so the value comes from what
        // was written and not from an object the test kept. An absent key gives an empty optional.
        return SqlitePreferenceStore(DataDirectory(data), trace, err).Get(key);
    }
};

TEST_F(PrefsCommandTest, SetInfersTheTypeOfANewKey) {
    // Only a whole number that fits an int, or exactly true or false in lower case, leaves the
    // text type. A fraction, a capital letter, a trailing blank or an empty value stays text, and
    // so does 99999999999, which is beyond 32 bits.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"42", 42}, {"-7", -7}, {"true", true}, {"false", false}, {"hello", std::string("hello")},
        {"4.5", std::string("4.5")}, {"True", std::string("True")}, {"99999999999", std::string("99999999999")},
        {"", std::string()}, {"12 ", std::string("12 ")},
    };
    int n = 0;
    for (const auto& [text, expected] : cases) {
        // Each case gets its own key, k0, k1 and so on. A reused key would keep the type of its
        // first value, and nothing would be inferred.
        const std::string key = "k" + std::to_string(n++);
        const CommandRun run = Prefs({"set", key, text});
        EXPECT_EQ(run.status, 0) << text << ": " << run.err;
        EXPECT_EQ(Stored(key), std::optional<PrefValue>(expected)) << text;
        // For the first case the line is k0, integer and 42 with tabs between, so the inferred
        // type is checked in the output as well as in the store.
        EXPECT_EQ(run.out, key + "\t" + std::string(TypeName(TypeOf(expected))) + "\t" + text + "\n");
    }
}

TEST_F(PrefsCommandTest, SetKeepsTheTypeOfAnExistingKey) {
    ASSERT_EQ(Prefs({"set", "userKey", "text"}).status, 0);
    ASSERT_EQ(Prefs({"set", "currentStage", "3"}).status, 0);
    ASSERT_EQ(Prefs({"set", "disabledSound", "false"}).status, 0);

    // On a new key of no special meaning 12 would become an integer and true a boolean; here both
    // must stay text.
    EXPECT_EQ(Prefs({"set", "userKey", "12"}).status, 0);
    EXPECT_EQ(Stored("userKey"), std::optional<PrefValue>(std::string("12")));
    EXPECT_EQ(Prefs({"set", "userKey", "true"}).status, 0);
    EXPECT_EQ(Stored("userKey"), std::optional<PrefValue>(std::string("true")));
    EXPECT_EQ(Prefs({"set", "currentStage", "8"}).status, 0);
    EXPECT_EQ(Stored("currentStage"), std::optional<PrefValue>(8));

    const CommandRun notInt = Prefs({"set", "currentStage", "eight"});
    EXPECT_EQ(notInt.status, 2);
    EXPECT_NE(notInt.err.find("integer"), std::string::npos) << notInt.err;
    // 1 is no spelling of true: a boolean key takes only the two words.
    const CommandRun notBool = Prefs({"set", "disabledSound", "1"});
    EXPECT_EQ(notBool.status, 2);
    EXPECT_NE(notBool.err.find("boolean"), std::string::npos) << notBool.err;
    // Both refusals must leave the earlier values, 8 and false, in place.
    EXPECT_EQ(Stored("currentStage"), std::optional<PrefValue>(8));
    EXPECT_EQ(Stored("disabledSound"), std::optional<PrefValue>(false));
}

TEST_F(PrefsCommandTest, KeysTheGameUsesTakeOnlyWhatTheGameTakes) {
    // Each entry pairs the arguments with a piece of the expected error, matched anywhere in it,
    // so some pieces stop before the range. The last value is 65 characters long, one past the
    // limit of 64.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"set", "currentStage", "99"}, "'currentStage' cannot hold '99': it takes an integer from 0 to 36"},
        {{"set", "currentStage", "-1"}, "'currentStage' cannot hold '-1'"},
        {{"set", "disabledHaptic", "yes"}, "'disabledHaptic' cannot hold 'yes': it takes a boolean (true or false)"},
        {{"set", "rvShowCount", "-2"}, "'rvShowCount' cannot hold '-2': it takes an integer from 0 up"},
        {{"set", "interstitialInterval", "86401"}, "'interstitialInterval' cannot hold '86401'"},
        {{"set", "userKey", ""}, "'userKey' cannot hold '': it takes a text of 1 to 64 printable characters"},
        {{"set", "userKey", std::string(65, 'k')}, "'userKey' cannot hold 'kkkk"},
    };
    for (const auto& [args, expected] : refused) {
        const CommandRun run = Prefs(args);
        EXPECT_EQ(run.status, 2) << expected;
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // None of these keys was set before, so a value found here would mean that refused text
        // had been written.
        EXPECT_FALSE(Stored(args[1])) << expected;
    }
    // The index after the last stage is where the skip leaves it: the first stage plays.
    const CommandRun last = Prefs({"set", "currentStage", std::to_string(kStageCount)});
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(Stored("currentStage"), std::optional<PrefValue>(kStageCount));
    // No userKey is stored yet in this test, so the text type can come only from the key itself;
    // 77 on an unknown key would become an integer.
    EXPECT_EQ(Prefs({"set", "userKey", "77"}).out, "userKey\ttext\t77\n") << "the game's type, not a guess";
}

TEST_F(PrefsCommandTest, OnlyTheStageIndexLoadsTheCatalogue) {
    std::ostringstream out;
    std::ostringstream err;
    int loads = 0;
    const auto count = [&loads] {
        ++loads;
        return kStageCount;
    };
    // Calls the command directly, because the fixture's stage count function keeps no tally of its
    // calls.
    EXPECT_EQ(RunPrefsCommand({"set", "isShowCount", "3"}, data, count, out, err), 0) << err.str();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(RunPrefsCommand({"set", "currentStage", "3"}, data, count, out, err), 0) << err.str();
    // One call in total: the integer key before it needed no stage count, and checking
    // currentStage asks for it once.
    EXPECT_EQ(loads, 1);
}

TEST_F(PrefsCommandTest, AReadOnlyDirectoryIsListedAndASetThereFails) {
    ASSERT_EQ(Prefs({"set", "currentStage", "5"}).status, 0);
    // Both runs are packed into the one string that the helper hands back, with bars between the
    // statuses, outputs and error text.
    const std::string seen = test::InReadOnlyDirectory(data, [this] {
        const CommandRun list = Prefs({"list"});
        const CommandRun set = Prefs({"set", "currentStage", "6"});
        return std::to_string(list.status) + "|" + list.out + "|" + std::to_string(set.status) + "|" + set.out + "|" +
               set.err;
    });
    // Cuts at the bar before the error text. What is left is the list's status 0 and its line,
    // then the set's status 1 and an empty output.
    EXPECT_EQ(seen.substr(0, seen.find("|prefs: ")), "0|currentStage\tinteger\t5\n|1|") << seen;
    EXPECT_NE(seen.find("cannot be written"), std::string::npos) << seen;
    EXPECT_EQ(Stored("currentStage"), std::optional<PrefValue>(5));
}

TEST_F(PrefsCommandTest, ListAndGetPrintEscapedLines) {
    Prefs({"set", "b", "2"});
    // Printed raw, the tab in the key would look like another column and the newline in the value
    // like another entry.
    Prefs({"set", "a\tkey", "line\nbreak \\ here"});
    Prefs({"set", "c", "true"});
    const CommandRun list = Prefs({"list"});
    EXPECT_EQ(list.status, 0);
    // The order is by key and not by insertion: b was set first, yet the key that starts with a
    // leads.
    EXPECT_EQ(list.out, "a\\tkey\ttext\tline\\nbreak \\\\ here\nb\tinteger\t2\nc\tboolean\ttrue\n");
    const CommandRun get = Prefs({"get", "b"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "2\n");
    const CommandRun missing = Prefs({"get", "nope"});
    // An absent key is status 1 and not 2, since the command itself was well formed.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("nope"), std::string::npos);
}

TEST_F(PrefsCommandTest, ReadingAnEmptyStoreMakesNothing) {
    EXPECT_EQ(Prefs({"list"}).out, "");
    EXPECT_EQ(Prefs({"get", "currentStage"}).status, 1);
    // Opening the store only to read must not create its directory.
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(PrefsCommandTest, DeleteAndReset) {
    Prefs({"set", "a", "1"});
    Prefs({"set", "b", "x"});
    Prefs({"set", "c", "false"});
    EXPECT_EQ(Prefs({"delete", "a"}).status, 0);
    EXPECT_FALSE(Stored("a"));
    EXPECT_EQ(Prefs({"delete", "a"}).status, 1);
    const CommandRun reset = Prefs({"reset"});
    EXPECT_EQ(reset.status, 0);
    // a is already gone, so the reset counts only b and c.
    EXPECT_EQ(reset.out, "removed 2 keys\n");
    EXPECT_EQ(Prefs({"list"}).out, "");
}

TEST_F(PrefsCommandTest, WrongUsageIsOneLineAndExitTwo) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "prefs: missing command: list, get, set, delete or reset"},
        {{"lst"}, "prefs: unknown command \"lst\""},
        {{"get"}, "prefs get: KEY is required"},
        {{"set", "k"}, "prefs set: VALUE is required"},
        {{"set", "k", "v", "w"}, "prefs set: unexpected argument \"w\""},
        {{"delete"}, "prefs delete: KEY is required"},
        {{"list", "x"}, "prefs list: unexpected argument \"x\""},
        {{"reset", "--yes"}, "prefs reset: unknown flag \"--yes\""},
    };
    for (const auto& [args, expected] : cases) {
        const CommandRun run = Prefs(args);
        EXPECT_EQ(run.status, 2) << expected;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(data));
    // Help is a success and goes to the output, whether asked for alone or after a subcommand.
    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"set", "-h"}}) {
        const CommandRun help = Prefs(asked);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("currentStage 0 to the stage count"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    }
}

TEST_F(PrefsCommandTest, ListAsJsonGivesEachValueItsType) {
    // An empty store still prints a whole JSON object, so a reader of the output needs no special
    // case.
    EXPECT_EQ(Prefs({"list", "--json"}).out, "{\"prefs\":{}}\n");
    Prefs({"set", "n", "-42"});
    Prefs({"set", "b", "true"});
    Prefs({"set", "t", "line\nbreak"});
    // The byte 0xff cannot occur in UTF-8. The expected line has the three bytes ef bf bd in its
    // place and keeps the exclamation mark after it.
    Prefs({"set", "raw", "\xff!"});
    const CommandRun list = Prefs({"list", "--json"});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 1) << list.out;
    EXPECT_EQ(list.out, "{\"prefs\":{\"b\":true,\"n\":-42,\"raw\":\"\xef\xbf\xbd!\",\"t\":\"line\\nbreak\"}}\n")
        << "sorted, typed, and a byte that is not UTF-8 shown as U+FFFD";
}

TEST_F(PrefsCommandTest, AStoreThatCannotBeWrittenFailsTheCommand) {
    // A plain file takes the name the store needs for its directory, so the store cannot be made
    // there. The inner braces close the stream, which flushes the file before the command runs.
    std::filesystem::create_directories(data.parent_path());
    { std::ofstream(data) << "a file where the directory should be"; }
    const CommandRun run = Prefs({"set", "k", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(PrefsCommandTest, ARunningGameSeesWhatTheCommandWrites) {
    Trace trace;
    std::ostringstream err;
    // This store stays open across the commands, so each check shows that one side reads what the
    // other has just written.
    SqlitePreferenceStore game(DataDirectory(data), trace, err);
    // An absent key reads as 0. Reading it before the command writes matters: a store that held on
    // to its first answer would fail the check for 5.
    EXPECT_EQ(game.GetInt("currentStage"), 0);
    ASSERT_EQ(Prefs({"set", "currentStage", "5"}).status, 0);
    EXPECT_EQ(game.GetInt("currentStage"), 5);
    game.SetBool("disabledSound", true);
    EXPECT_EQ(Prefs({"get", "disabledSound"}).out, "true\n");
    ASSERT_EQ(Prefs({"reset"}).status, 0);
    EXPECT_FALSE(game.HasKey("currentStage"));
    EXPECT_TRUE(err.str().empty()) << err.str();
}

}  // namespace
}  // namespace plunge
