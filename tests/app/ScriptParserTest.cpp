/*
 * Checks how script text becomes a Script. The tests pass whole scripts to ScriptParser::Parse
 * under the name play.txt, then compare the commands, or the text of the StartError thrown, with
 * fixed values. A table of bad scripts covers the refusals, and the last tests take times, pixels
 * and stage numbers at the ends of their ranges. Nothing is shared between the tests, so they can
 * run in any order.
 */
#include "app/ScriptParser.h"
#include "app/StartError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using ::testing::HasSubstr;
using Timing = ScriptCommand::Timing;
using Action = ScriptCommand::Action;

TEST(ScriptParser, ReadsEveryCommandWithTimesInFrames) {
    const Script script = ScriptParser::Parse(
        "# a comment\n"
        "\n"
        "at 0.5 down 540 960   # trailing comment\n"
        "after 0.01 move 10.5 20\n"
        "after 1 up\n"
        "when log demo: bounce 2  \n"
        "at 3 tap result.next\n"
        "after 0 pause\n"
        "after 2 resume\n"
        "when text Lap#2 of 3  # a # inside a word is kept\n"
        "end 10\n",
        "play.txt");
    // Eleven lines give nine commands, because the comment line and the blank line produce none.
    // The ASSERT ends the test here on a wrong count, so the indexing below can't run past the
    // end.
    ASSERT_EQ(script.commands.size(), 9u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].timing, Timing::At);
    // Times are stored as frames at 60 a second: 0.5 s is 30 frames, and the 10 s of `end` below
    // is 600.
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].action, Action::Down);
    EXPECT_EQ(c[0].position, glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(c[1].timing, Timing::After);
    EXPECT_EQ(c[1].frames, 1);  // 0.6 of a frame rounds to one
    EXPECT_EQ(c[1].position, glm::vec2(10.5f, 20.0f));
    EXPECT_EQ(c[2].action, Action::Up);
    EXPECT_EQ(c[3].timing, Timing::When);
    EXPECT_EQ(c[3].eventKind, "log");
    // The value is the rest of the line after the kind: the space inside it stays, the two at the
    // end are dropped.
    EXPECT_EQ(c[3].eventValue, "demo: bounce 2");
    EXPECT_EQ(c[4].action, Action::Tap);
    EXPECT_EQ(c[4].element, "result.next");
    EXPECT_EQ(c[5].action, Action::Pause);
    EXPECT_EQ(c[6].action, Action::Resume);
    EXPECT_EQ(c[7].eventKind, "text");
    // A # starts a comment only at the start of a word, so `Lap#2` survives and the text from ` #
    // a` on is cut.
    EXPECT_EQ(c[7].eventValue, "Lap#2 of 3");
    EXPECT_EQ(c[8].timing, Timing::End);
    EXPECT_EQ(c[8].frames, 600);
    EXPECT_EQ(script.Where(7), "play.txt:7");
}

// One row of the refusal table. `message` need only be a part of the error, which lets some rows
// stop before the wording that other rows already pin down.
struct BadScript {
    std::string text;
    std::string message;
};

TEST(ScriptParser, RefusesBadLinesNamingThem) {
    const std::vector<BadScript> cases = {
        {"at 1 jump\n", "play.txt:1: unknown action \"jump\""},
        {"\n\nsoon 1 up\n", "play.txt:3: unknown command \"soon\""},
        {"at x up\n", "play.txt:1: expected a time in seconds from 0 to 86400, got \"x\""},
        {"at -1 up\n", "play.txt:1: expected a time in seconds from 0 to 86400, got \"-1\""},
        {"after 1e300 up\n", "play.txt:1: expected a time in seconds from 0 to 86400, got \"1e300\""},
        {"end 86400.01\n", "play.txt:1: expected a time in seconds from 0 to 86400"},
        {"at 1e400 up\n", "play.txt:1: expected a time in seconds from 0 to 86400, got \"1e400\""},
        {"at nan up\n", "play.txt:1: expected a time in seconds"},
        {"after 50000 up\nafter 50000 up\n", "play.txt:2: the script runs past 86400 s, the longest run, at \"after 50000 up\""},
        {"at 86000 up\nafter 401 up\n", "play.txt:2: the script runs past 86400 s"},
        {"at 1 down 1e300 1e300\n", "play.txt:1: expected X in pixels from 0 to 16384, got \"1e300\""},
        {"at 1 move 5 -1\n", "play.txt:1: expected Y in pixels from 0 to 16384, got \"-1\""},
        {"at 1 down 5 inf\n", "play.txt:1: expected Y in pixels"},
        {"at 1 stage 3000000000\n", "play.txt:1: expected a stage index, a whole number from 0 to 2147483647, got \"3000000000\""},
        {"at 1 stage -1\n", "play.txt:1: expected a stage index"},
        {"at 1 stage 2.5\n", "play.txt:1: expected a stage index"},
        {"at 1 stage 1e3\n", "play.txt:1: expected a stage index"},
        {"at 1 \x1b[2Jjump\n", "play.txt:1: unknown action \"\\x1b[2Jjump\""},
        {"at 1 " + std::string(200, 'j') + "\n", "play.txt:1: unknown action \"" + std::string(120, 'j') + "...\" (200 bytes) (expected"},
        {"at 1\n", "play.txt:1: missing action"},
        {"at 1 down 5\n", "play.txt:1: missing Y in pixels"},
        {"at 1 down 5 6 7\n", "play.txt:1: down takes two numbers"},
        {"at 1 move a 6\n", "play.txt:1: expected X in pixels from 0 to 16384, got \"a\""},
        {"at 1 up now\n", "play.txt:1: up takes nothing after it"},
        {"at 1 tap\n", "play.txt:1: tap needs an element name"},
        {"at 1 tap a b\n", "play.txt:1: tap takes one element name"},
        {"when\n", "play.txt:1: when needs an event kind"},
        {"when log\n", "play.txt:1: when needs a value"},
        {"when weather sunny\n", "play.txt:1: unknown event kind \"weather\""},
        {"end\n", "play.txt:1: missing a time in seconds"},
        {"end 1 2\n", "play.txt:1: end takes one time"},
        {"at 3 up\nat 2 up\n", "play.txt:2: \"at 2 up\" is earlier than the previous command (3 s)"},
        {"at 1 up\nafter 2 up\nat 2.5 up\n", "play.txt:3: \"at 2.5 up\" is earlier than the previous command (3 s)"},
        {"at 3 up\nend 1\n", "play.txt:2: \"end 1\" is earlier"},
        {"end 5\nat 6 up\n", "play.txt:2: nothing may follow end"},
    };
    for (const BadScript& bad : cases) {
        // Only StartError is caught. Another exception type would leave the loop and fail the
        // whole test.
        try {
            ScriptParser::Parse(bad.text, "play.txt");
            // Reached only when Parse returns without throwing. ADD_FAILURE doesn't stop the test,
            // so the remaining rows still run and one pass shows each broken case.
            ADD_FAILURE() << "accepted " << bad.text;
        } catch (const StartError& error) {
            EXPECT_THAT(error.what(), HasSubstr(bad.message)) << bad.text;
        }
    }
}

// The limits themselves are allowed. The times run 0, 0, 1, then 1 + 86399 = 86400 s, and `end
// 86400` falls on the same second as the command before it, which doesn't count as earlier.
TEST(ScriptParser, ReadsTheEdgesOfEveryRange) {
    const Script script = ScriptParser::Parse(
        "at 0 down 0 0\nafter 0 move 16384 16384\nat 1 stage 2147483647\nafter 86399 up\nend 86400\n", "play.txt");
    ASSERT_EQ(script.commands.size(), 5u);
    EXPECT_EQ(script.commands[1].position, glm::vec2(16384.0f));
    EXPECT_EQ(script.commands[2].stage, 2147483647);
    // The longest run is 86400 * 60 = 5184000 frames.
    EXPECT_EQ(script.commands[4].frames, 86400LL * 60);
}

// The same second is given before and after the `when`, and again for `end`; all four commands are
// accepted.
TEST(ScriptParser, AnAtAfterAWhenMayNameAnyLaterTime) {
    const Script script = ScriptParser::Parse("at 4 down 1 1\nwhen log x\nat 4 up\nend 4\n", "play.txt");
    EXPECT_EQ(script.commands.size(), 4u);
}

}  // namespace
}  // namespace plunge
