#include "app/PlungeProcess.h"
#include "scenarios/SolveOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

TEST(SolveTest, AnEarlyStageClearsWithWideWindowsAndItsScriptReplaysToSuccess) {
    const TempDir work;
    const PlungeRun solve = RunPlungeProcess({"solve", "1"}, work.Path());
    ASSERT_EQ(solve.exit, 0) << solve.out << solve.err;
    const std::vector<SolvedStage> stages = ParseSolveOutput(solve.out);
    ASSERT_EQ(stages.size(), 1u) << solve.out;
    EXPECT_EQ(stages[0].key, 1);
    EXPECT_EQ(stages[0].verdict, "clear");
    // An early stage forgives more than the 3 frames every stage must.
    EXPECT_GE(stages[0].crouchFrames, 6) << stages[0].block;
    EXPECT_GE(stages[0].diveFrames, 6) << stages[0].block;
    ASSERT_FALSE(stages[0].script.empty()) << solve.out;

    const TempDir replay;
    const auto script = WriteFile(replay.Path() / "stage1.txt", stages[0].script);
    const PlungeRun run = RunPlungeProcess(
        {"--headless", "--script", script.string(), "--data-dir", (replay.Path() / "data").string()}, replay.Path());
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_NE(run.LastLine().find(R"("sub_state":"InGame_Success")"), std::string::npos) << run.LastLine();
    EXPECT_NE(run.LastLine().find(R"("successes":1)"), std::string::npos) << run.LastLine();
}

// Trials run on several threads; one that throws (here: no temporary directory to play in)
// refuses the solve with a message instead of ending the process from its thread.
TEST(SolveTest, ATrialThatThrowsOnAWorkerThreadRefusesTheSolve) {
    const TempDir work;
    const PlungeRun solve =
        RunPlungeProcess({"solve", "1", "2", "3", "4", "5", "6"}, work.Path(), {"TMPDIR=" + (work.Path() / "none").string()});
    EXPECT_EQ(solve.exit, 2) << solve.out << solve.err;
    EXPECT_NE(solve.err.find("plunge: "), std::string::npos) << solve.err;
}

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
    EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveArgumentsTest,
                         testing::Values(BadArguments{"Word", {"one"}, R"("one" is not a stage key)"},
                                         BadArguments{"TrailingLetter", {"1x"}, R"("1x" is not a stage key)"},
                                         BadArguments{"UnknownKey", {"999"}, "the catalogue has no stage 999"},
                                         BadArguments{"NegativeKey", {"1", "-3"}, "the catalogue has no stage -3"},
                                         BadArguments{"UnknownFlag", {"--fast"}, R"("--fast" is not a stage key)"}),
                         [](const testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

}  // namespace
}  // namespace plunge::test
