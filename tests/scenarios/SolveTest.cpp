/*
 * Runs the `solve` command in a child process and checks what it prints, how it exits and what it
 * writes. The text form goes through ParseSolveOutput, and the script found there is played back
 * in a second process to show that it really clears the stage. The JSON form is parsed directly,
 * for the window edges and for the clear rate of simulated human play. The last tests cover runs
 * that must be refused, with exit code 2 and a message on the error stream. Every run works in a
 * temporary directory of its own test.
 */
#include "support/PlungeProcess.h"
#include "scenarios/SolveOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge::test {
namespace {

// Solves one early stage and replays the script it prints, with `replayFlags`, on a fresh start.
void SolveAndReplay(int key, const std::vector<std::string>& replayFlags) {
    const TempDir work;
    const PlungeRun solve = RunPlungeProcess({"solve", std::to_string(key)}, work.Path());
    ASSERT_EQ(solve.exit, 0) << solve.out << solve.err;
    const std::vector<SolvedStage> stages = ParseSolveOutput(solve.out);
    // An ASSERT returns from this helper at once, so stages[0] below is read only when exactly one
    // stage was parsed.
    ASSERT_EQ(stages.size(), 1u) << solve.out;
    EXPECT_EQ(stages[0].key, key);
    EXPECT_EQ(stages[0].verdict, "clear");
    // An early stage forgives more than the 3 frames every stage must.
    EXPECT_GE(stages[0].crouchFrames, 6) << stages[0].block;
    // A window printed as "≥ 91 frames" is parsed as 91, its lower bound, so passing here holds
    // for the real width too. A missing window line leaves the count at 0 and fails.
    EXPECT_GE(stages[0].diveFrames, 6) << stages[0].block;
    ASSERT_FALSE(stages[0].script.empty()) << solve.out;

    // A second directory keeps the replay apart from whatever the solve left in the first, and its
    // data directory starts with nothing stored.
    const TempDir replay;
    const auto script = WriteFile(replay.Path() / "stage.txt", stages[0].script);
    std::vector<std::string> arguments{"--headless", "--script", script.string(), "--data-dir",
                                       (replay.Path() / "data").string()};
    arguments.insert(arguments.end(), replayFlags.begin(), replayFlags.end());
    const PlungeRun run = RunPlungeProcess(arguments, replay.Path());
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    // The summary is matched as raw text on the last line of output, so these checks depend on its
    // JSON having no space after the colon.
    EXPECT_NE(run.LastLine().find(R"("sub_state":"InGame_Success")"), std::string::npos) << run.LastLine();
    EXPECT_NE(run.LastLine().find(R"("successes":1)"), std::string::npos) << run.LastLine();
}

TEST(SolveTest, AnEarlyStageClearsWithWideWindowsAndItsScriptReplaysToSuccess) { SolveAndReplay(1, {}); }

// The tutorial's pauses would stop the clock the windows are measured in: stage 0 is solved and
// replayed without them.
TEST(SolveTest, Stage0IsSolvedWithoutTheTutorialAndReplaysWithNoTutorial) {
    // The flag reaches only the replay; the solve is given nothing but the key.
    SolveAndReplay(0, {"--no-tutorial"});
}

// The solver's own edges: each is bounded by the failing attempt one frame past it, or by the
// search's reach.
TEST(SolveTest, JsonGivesEachWindowWithWhatBoundsBothEdges) {
    const TempDir work;
    const PlungeRun solve = RunPlungeProcess({"solve", "--json", "1"}, work.Path());
    ASSERT_EQ(solve.exit, 0) << solve.out << solve.err;
    // The first newline must also be the last character, which means the whole output is a single
    // line. A second line would put a newline earlier and fail here.
    ASSERT_EQ(solve.out.find('\n'), solve.out.size() - 1) << solve.out;
    const nlohmann::json json = nlohmann::json::parse(solve.out);
    EXPECT_EQ(json["solved"], true);
    ASSERT_EQ(json["stages"].size(), 1u) << solve.out;
    const nlohmann::json& stage = json["stages"][0];
    EXPECT_EQ(stage["key"], 1);
    EXPECT_EQ(stage["clear"], true);
    for (const char* window : {"crouch", "dive"}) {
        const nlohmann::json& found = stage["windows"][window];
        EXPECT_GE(found["frames"].get<int>(), 6) << window;
        // Both edges belong to the window, hence the + 1: low 40 and high 45 make 6 frames.
        EXPECT_EQ(found["frames"].get<int>(), found["high"]["frame"].get<int>() - found["low"]["frame"].get<int>() + 1);
        // The step points out of the window: with edges 40 and 45 the failing attempts must be at
        // 39 and 46.
        for (const auto& [side, step] : {std::pair{"low", -1}, std::pair{"high", 1}}) {
            const nlohmann::json& edge = found[side];
            if (edge["search_limit"].get<bool>()) {
                // The search ended here without meeting a failure, so there is no failing attempt
                // to name and the bound must be null.
                EXPECT_EQ(edge["bound"], nullptr) << window << " " << side;
                continue;
            }
            const nlohmann::json& bound = edge["bound"];
            EXPECT_EQ(bound["frame"].get<int>(), edge["frame"].get<int>() + step) << window << " " << side;
            EXPECT_FALSE(bound["outcome"].get<std::string>().empty()) << window << " " << side;
        }
    }
}

// A person's clear rate: reproducible on a fixed seed, whatever the jobs, with its interval around
// it, and drawn with the windows when a plot is asked for.
TEST(SolveTest, HumanRateIsReproducibleOnASeedAndPlotted) {
    const TempDir work;
    const auto plot = work.Path() / "curve.svg";
    const std::vector<std::string> line{"solve", "--human", "--json", "--seed", "11", "--trials", "60", "0", "1"};
    std::vector<std::string> plotted = line;
    // Only this run fixes the jobs at one and draws the plot. The other leaves both out, so
    // comparing the two shows that neither changes the figures.
    plotted.insert(plotted.end(), {"--jobs", "1", "--plot", plot.string()});
    const PlungeRun first = RunPlungeProcess(plotted, work.Path());
    ASSERT_EQ(first.exit, 0) << first.out << first.err;
    const PlungeRun again = RunPlungeProcess(line, work.Path());
    ASSERT_EQ(again.exit, 0) << again.out << again.err;
    const nlohmann::json json = nlohmann::json::parse(first.out);
    // The object is compared whole, so an extra or missing field fails as well. Sigma and reach
    // are not on the command line: these are the values used when none are given.
    EXPECT_EQ(json["human"], nlohmann::json::parse(R"({"sigma_ms": 35.0, "seed": 11, "trials": 60, "reach": 0.02})"));
    ASSERT_EQ(json["stages"].size(), 2u) << first.out;
    for (std::size_t i = 0; i < 2; ++i) {
        const nlohmann::json& stage = json["stages"][i];
        EXPECT_EQ(stage["index"], stage["key"]) << "the first map's stages stand in key order";
        EXPECT_EQ(stage["map"], 0);
        EXPECT_TRUE(stage["missions"].is_array());
        const nlohmann::json& human = stage["human"];
        EXPECT_EQ(human["trials"], 60);
        EXPECT_GE(human["played"].get<int>(), 1);
        EXPECT_LE(human["played"].get<int>(), 60);
        // The rate is taken over all 60 trials, not over the played ones: 45 clears give 0.75 even
        // when fewer than 60 were played.
        EXPECT_EQ(human["rate"].get<double>(), human["clears"].get<double>() / 60.0);
        EXPECT_LE(human["low"].get<double>(), human["rate"].get<double>());
        EXPECT_GE(human["high"].get<double>(), human["rate"].get<double>());
        EXPECT_EQ(human, nlohmann::json::parse(again.out)["stages"][i]["human"]) << "the same seed, the same figure";
    }
    const std::string svg = ReadFile(plot);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << svg.substr(0, 200);
    EXPECT_NE(svg.find("stage index in the catalogue"), std::string::npos);
    EXPECT_NE(svg.find("clear rate"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// Trials run on several threads; one that throws (here: no temporary directory to play in)
// refuses the solve with a message instead of ending the process from its thread.
TEST(SolveTest, ATrialThatThrowsOnAWorkerThreadRefusesTheSolve) {
    const TempDir work;
    // TMPDIR names a directory that is never created. It is set for the child process only, so
    // this test's own directory is not affected.
    const PlungeRun solve =
        RunPlungeProcess({"solve", "1", "2", "3", "4", "5", "6"}, work.Path(), {"TMPDIR=" + (work.Path() / "none").string()});
    // An exception that escaped a thread would terminate the process, so a plain exit code of 2
    // shows it was caught and reported.
    EXPECT_EQ(solve.exit, 2) << solve.out << solve.err;
    EXPECT_NE(solve.err.find("plunge: "), std::string::npos) << solve.err;
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters and
// digits. The message need only occur somewhere in the error output.
struct BadArguments {
    std::string name;
    std::vector<std::string> arguments;
    std::string message;
};

class SolveArgumentsTest : public testing::TestWithParam<BadArguments> {};

TEST_P(SolveArgumentsTest, BadArgumentsExitTwoNamingWhatIsWrong) {
    const TempDir work;
    std::vector<std::string> arguments{"solve"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const PlungeRun run = RunPlungeProcess(arguments, work.Path());
    EXPECT_EQ(run.exit, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // Nothing may be printed before the refusal, even when a good key comes first, as in "1 -3".
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// A single dash before a number still reads as a key, so "-3" is looked up in the catalogue, while
// "--fast" is refused as a flag.
INSTANTIATE_TEST_SUITE_P(Cases, SolveArgumentsTest,
                         testing::Values(BadArguments{"Word", {"one"}, R"("one" is not a stage key)"},
                                         BadArguments{"TrailingLetter", {"1x"}, R"("1x" is not a stage key)"},
                                         BadArguments{"UnknownKey", {"999"}, "the catalogue has no stage 999"},
                                         BadArguments{"NegativeKey", {"1", "-3"}, "the catalogue has no stage -3"},
                                         BadArguments{"UnknownFlag", {"--fast"}, R"(solve: unknown flag "--fast")"}),
                         [](const testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

}  // namespace
}  // namespace plunge::test
