/*
 * Runs the events command against an event log in a temporary directory and compares its exit code
 * and both output streams word for word. The fixture writes two events on either side of a
 * midnight, then passes arguments through the real command line parser before it calls
 * RunEventsCommand. Two plain tests skip the parser and the prepared log to cover a directory with
 * no log and a log that is not a database. Exit codes are part of what is checked: 0 for a
 * listing, 1 for an unreadable log, 2 for bad arguments.
 */
#include "support/CommandLineWords.h"
#include "app/EventsCommand.h"
#include "engine/platform/sqlite/EventLog.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

constexpr long long kMay1st = 1714521600;  // 2024-05-01T00:00:00Z

class EventsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is local to SetUp, so the writer is gone before a test opens the same file to
        // read it.
        EventLog log = EventLog::OpenForWriting(dir.Path() / EventLog::kFileName);
        // One minute before midnight and one hour after it: a bound of 2024-05-01 drops Access, at
        // 23:59 the day before, and keeps GameTry, at 01:00.
        log.Append({"s1-1", "Access", {{"Group", "default"}}, 1.25, "s1", kMay1st - 60, true});
        log.Append({"s2-1", "GameTry", {{"Group", "b"}, {"Stage", "3"}}, 12.5, "s2", kMay1st + 3600, false});
    }

    // `plunge events ARGS...` as the command line reads it.
    int Run(const std::vector<std::string>& args) {
        // Tests call Run in loops, so both streams are emptied first; otherwise a later case would
        // be compared with the text of earlier ones too.
        out.str("");
        err.str("");
        const test::CommandLineWords line("events", args);
        // The parser can refuse the words before the command runs. Its message then goes to the
        // same stream with code 2, so a test sees one kind of failure wherever it arose.
        if (!line.options) {
            err << line.refusal;
            return 2;
        }
        return RunEventsCommand(line.options->events, dir.Path(), out, err);
    }

    test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(EventsCommandTest, ListsEveryEventAsText) {
    EXPECT_EQ(Run({}), 0);
    // The whole text is compared, so the order of events, the two spaces between fields and the
    // three decimals (1.25 becomes 1.250) are all fixed here.
    EXPECT_EQ(out.str(),
              "2024-04-30T23:59:00Z  Access  Group=default  (t=1.250 s, session s1, sent)\n"
              "2024-05-01T01:00:00Z  GameTry  Group=b  Stage=3  (t=12.500 s, session s2, not sent)\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(EventsCommandTest, JsonGivesOneObjectPerLine) {
    EXPECT_EQ(Run({"--json"}), 0);
    // Each line is parsed by itself. A line that is not a complete JSON document makes parse
    // throw, which fails the test.
    std::istringstream lines(out.str());
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1]["id"], "s2-1");
    // Parameters are an array of pairs, which keeps their logged order; a plain nlohmann::json
    // object would sort them by key.
    EXPECT_EQ(objects[1]["params"].dump(), R"([["Group","b"],["Stage","3"]])");
    EXPECT_EQ(objects[1]["loggedAt"], "2024-05-01T01:00:00Z");
    EXPECT_EQ(objects[1]["sent"], false);
}

TEST_F(EventsCommandTest, SinceKeepsLaterEventsInEitherForm) {
    // Four of these mean midnight, 1714521600. The one with 01:00:00 is exactly the time of
    // GameTry, which must still be listed, so the bound is inclusive; it also covers the --since=
    // spelling and a time without the Z.
    const std::vector<std::string> forms[] = {
        {"--since", "1714521600"}, {"--since", "2024-05-01"}, {"--since", "2024-05-01T00:00:00Z"},
        {"--since=2024-05-01T01:00:00"}, {"--json", "--since", "2024-05-01"},
    };
    for (const auto& args : forms) {
        EXPECT_EQ(Run(args), 0) << args.back();
        // The event names appear in the text and the JSON output alike, so the same two searches
        // serve all the forms.
        EXPECT_EQ(out.str().find("Access"), std::string::npos) << args.back();
        EXPECT_NE(out.str().find("GameTry"), std::string::npos) << args.back();
    }
}

TEST_F(EventsCommandTest, BadFlagsGiveOneLineAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each range error names the first value beyond its limit or close to it, with the limits that
    // apply: February ends at 29 in 2024 but at 28 in 2023. A flag after --since counts as a
    // missing value and is not taken as the time. In the last case the line break inside the value
    // is printed as a backslash and an n, which keeps the message on one line.
    const Case cases[] = {
        {{"--verbose"}, "events: unknown flag \"--verbose\" (see plunge events --help)\n"},
        {{"--since"}, "--since: missing value\n"},
        {{"--since", "--json"}, "--since: missing value\n"},
        {{"--since", "yesterday"}, "events: --since \"yesterday\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-02-30"}, "events: --since \"2024-02-30\" is not a time: day 30 is not from 1 to 29 in that month (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2023-02-29"}, "events: --since \"2023-02-29\" is not a time: day 29 is not from 1 to 28 in that month (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-13-01"}, "events: --since \"2024-13-01\" is not a time: month 13 is not from 1 to 12 (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-00-10"}, "events: --since \"2024-00-10\" is not a time: month 0 is not from 1 to 12 (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-04-31T00:00:00Z"}, "events: --since \"2024-04-31T00:00:00Z\" is not a time: day 31 is not from 1 to 30 in that month (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-05-01T24:00:00Z"}, "events: --since \"2024-05-01T24:00:00Z\" is not a time: hour 24 is not from 0 to 23 (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-05-01T12:60:00Z"}, "events: --since \"2024-05-01T12:60:00Z\" is not a time: minute 60 is not from 0 to 59 (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-05-01T12:00:61"}, "events: --since \"2024-05-01T12:00:61\" is not a time: second 61 is not from 0 to 59 (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-5-1"}, "events: --since \"2024-5-1\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "+2024-05-01"}, "events: --since \"+2024-05-01\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-05-01Z"}, "events: --since \"2024-05-01Z\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024-05-01T12:00:00+02:00"}, "events: --since \"2024-05-01T12:00:00+02:00\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "1234567890123456789"}, "events: --since \"1234567890123456789\" is not a time: too many digits (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
        {{"--since", "2024\n13"}, "events: --since \"2024\\n13\" is not a time: not of the form 2024-05-01 or 2024-05-01T12:00:00Z (seconds since 1970 or an ISO-8601 UTC time like 2024-05-01T12:00:00Z)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args[0];
        EXPECT_EQ(err.str(), c.message);
        // A refused command lists nothing, not even the events that a valid call would have shown.
        EXPECT_EQ(out.str(), "");
    }
}

TEST(EventsCommand, AnEmptyDataDirectoryHasNoEvents) {
    test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    // The empty braces are default options: no time bound and text output.
    EXPECT_EQ(RunEventsCommand({}, dir.Path(), out, err), 0);
    EXPECT_EQ(out.str(), "no events logged in " + dir.Path().string() + "\n");
    // Reading must not leave a log behind. SQLite creates an absent file when it is opened in its
    // default mode, so this would catch a reader that opens the log that way.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / EventLog::kFileName));
}

TEST(EventsCommand, AnUnreadableLogIsNamed) {
    test::TempDir dir;
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement, before the command opens it.
    std::ofstream(dir.Path() / EventLog::kFileName) << "this is not a database, just text that goes on for a while.";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunEventsCommand({}, dir.Path(), out, err), 1);
    const std::string message = err.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the reason after the last colon is left open.
    EXPECT_EQ(message.rfind("events: cannot read " + (dir.Path() / EventLog::kFileName).string() + ": ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

}  // namespace
}  // namespace plunge
