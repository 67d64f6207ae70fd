#include "support/PlungeProcess.h"
#include "scenarios/SolveOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plunge::test {
namespace {

// Every stage of the catalogue: some input clears it, with a crouch and a dive moment that may
// each vary by at least 3 frames.
void ExpectEveryStageClears(const std::vector<std::string>& arguments) {
    const TempDir work;
    const PlungeRun solve = RunPlungeProcess(arguments, work.Path());
    const std::vector<SolvedStage> stages = ParseSolveOutput(solve.out);
    ASSERT_FALSE(stages.empty()) << solve.out << solve.err;
    for (const SolvedStage& stage : stages) {
        EXPECT_EQ(stage.verdict, "clear") << "stage " << stage.key << ":\n" << stage.block;
        if (stage.verdict != "clear") continue;
        EXPECT_GE(stage.crouchFrames, 3) << "stage " << stage.key << ":\n" << stage.block;
        EXPECT_GE(stage.diveFrames, 3) << "stage " << stage.key << ":\n" << stage.block;
    }
    EXPECT_EQ(solve.exit, 0) << solve.LastLine();
}

TEST(SolveCatalogueTest, EveryStageClearsWithWindowsOfThreeFramesSlow) { ExpectEveryStageClears({"solve"}); }

// The slow game of the settings changes no stage's fate: each still clears, as a player who
// switched it on plays it.
TEST(SolveCatalogueTest, EveryStageClearsAtTheSlowGameSpeedSlow) { ExpectEveryStageClears({"solve", "--speed", "0.75"}); }

}  // namespace
}  // namespace plunge::test
