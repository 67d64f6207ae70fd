#include "app/ClearingReplay.h"
#include "app/GameAssets.h"
#include "app/ReplayWorld.h"
#include "app/SolveCommand.h"
#include "app/SolveTrial.h"
#include "support/CommandLineWords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace plunge {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

// Every stage ships a clearing script, and each still clears its stage as the file says: at
// its timings with its launch power, at both ends of its crouch window, and as the dive "Show
// me" plays in a world of its own, the same launch and the same entry as the solver's trial. A
// change to the stages or the tuning that leaves clears.json behind fails here until it is
// solved again.
TEST(ClearingScripts, EachShippedScriptClearsItsStageAndPlaysAsADive) {
    GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    const GameAssets& assets = inputs.assets;
    EXPECT_FALSE(ClearingReplay(StageCatalogueFile::kMaxStages, assets)) << "no script, no dive";
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) {
            const ClearingScript* script = assets.clears.scripts.Find(stage.key);
            ASSERT_NE(script, nullptr) << "stage " << stage.key << " has no clearing script";
            SolveTrial trial(inputs, stage.key);
            const SolveOutcome outcome = trial.Run(script->timings);
            EXPECT_TRUE(outcome.clear) << "stage " << stage.key << ": " << outcome.Describe();
            EXPECT_EQ(outcome.power, static_cast<double>(script->power)) << "stage " << stage.key;
            for (const int crouch : {script->crouch.low, script->crouch.high}) {
                SolveTimings edge = script->timings;
                edge.crouch = crouch;
                EXPECT_TRUE(trial.Run(edge).clear) << "stage " << stage.key << " at a crouch of " << crouch << " frames";
            }
            const std::optional<Replay> dive = ClearingReplay(stage.key, assets);
            ASSERT_TRUE(dive);
            EXPECT_EQ(dive->fingers.front().frame, 0);
            ReplayWorld world(inputs, *dive);
            const std::optional<SolveOutcome> played = world.Run();
            ASSERT_TRUE(played) << "stage " << stage.key << ": no verdict";
            EXPECT_EQ(played->Describe(), outcome.Describe()) << "stage " << stage.key;
        }
    }
}

struct SolveRun {
    int status = 0;
    std::string err;
};

class SolveWritesAssets : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"settings.json", "stages.json", "looks.json"}) fs::copy_file(kAssets / file, dir.Path() / file);
    }
    SolveRun Solve(const std::vector<std::string>& args) {
        const test::CommandLineWords line("solve", args);
        if (!line.options) return {2, line.refusal};
        std::ostringstream out;
        std::ostringstream err;
        return {RunSolveCommand(line.options->solve, dir.Path(), out, err), err.str()};
    }
    ClearingScriptFile::Result Written() const { return ClearingScriptFile::Load(dir.Path()); }

    test::TempDir dir;
};

TEST_F(SolveWritesAssets, SolvedStagesReplaceTheirScriptsAndTheOthersStay) {
    ASSERT_EQ(Solve({"2", "--write-assets", "--jobs", "1"}).status, 0);
    const ClearingScriptFile::Result first = Written();
    ASSERT_TRUE(first.Ok()) << first.errors.front();
    ASSERT_EQ(first.scripts.All().size(), 1u);
    const ClearingScript solved = first.scripts.All()[0];
    EXPECT_EQ(solved.key, 2);
    EXPECT_TRUE(solved.crouch.Holds(solved.timings.crouch));

    // Another stage's entry stays; this stage's own, however wrong, is solved again.
    ClearingScript other = solved;
    other.key = 5;
    ClearingScript stale = solved;
    stale.timings.crouch = stale.crouch.low = stale.crouch.high = 7;
    std::ofstream(dir.Path() / ClearingScriptFile::kFileName) << ClearingScriptFile::Text(ClearingScripts({stale, other}));
    ASSERT_EQ(Solve({"2", "--write-assets", "--jobs", "1"}).status, 0);
    const ClearingScriptFile::Result second = Written();
    ASSERT_TRUE(second.Ok());
    ASSERT_EQ(second.scripts.All().size(), 2u);
    EXPECT_EQ(second.scripts.Find(2)->timings, solved.timings);
    EXPECT_EQ(second.scripts.Find(5)->timings, other.timings);
}

TEST_F(SolveWritesAssets, AFileThatDoesNotReadIsRefusedAndKept) {
    const fs::path file = dir.Path() / ClearingScriptFile::kFileName;
    std::ofstream(file) << R"({"stages": [{"key": 1}]})";
    const SolveRun run = Solve({"2", "--write-assets"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(file.string() + ": stages[0].timings"), std::string::npos) << run.err;
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"stages": [{"key": 1}]})");

    // Without --write-assets the file plays no part in a solve.
    EXPECT_EQ(Solve({"2"}).status, 0);
}

}  // namespace
}  // namespace plunge
