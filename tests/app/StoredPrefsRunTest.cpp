/*
 * Runs the built game headless on a temporary data directory whose preferences were written
 * beforehand, and checks what it makes of them. A test fills the store in-process, starts the
 * child process, then judges it by its exit code and its trace file, and in the read-only case
 * also by its last output line and stderr. The values must be stored before the process starts,
 * since the checks concern what it reads at start.
 */
#include "support/PlungeProcess.h"
#include "app/PrefsCommand.h"
#include "app/TraceReader.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/trace/Trace.h"
#include "support/ReadOnlyDirectory.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plunge {
namespace {

// The real binary on the shipped assets, started on a data directory holding given values.
class StoredPrefsRunTest : public ::testing::Test {
protected:
    // The store is a local, so it is destroyed before the game process opens the same directory.
    void Store(const std::vector<PrefEntry>& entries) {
        Trace trace;
        std::ostringstream err;
        SqlitePreferenceStore store(DataDirectory(data), trace, err);
        for (const PrefEntry& entry : entries) store.Set(entry.key, entry.value);
    }
    // The `log` messages up to the first prepared stage, and that stage's key.
    std::pair<std::vector<std::string>, int> StartOf(const std::filesystem::path& traceFile) {
        std::vector<std::string> logs;
        for (const TraceEvent& e : TraceReader::ReadFile(traceFile)) {
            if (e.kind == "stage") return {logs, static_cast<int>(e.fields["key"].Integer())};
            if (e.kind == "log") logs.push_back(e.fields["message"].Text());
        }
        // Without a stage event the key is -1, which no test expects, so a run that never prepared
        // a stage fails its firstStage check.
        return {logs, -1};
    }
    static size_t Saying(const std::vector<std::string>& logs, const std::string& part) {
        return static_cast<size_t>(
            std::count_if(logs.begin(), logs.end(), [&](const std::string& log) { return log.find(part) != std::string::npos; }));
    }

    test::TempDir dir;
    std::filesystem::path data = dir.Path() / "data";
    int stageCount = CatalogueStageCount(std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets");
};

TEST_F(StoredPrefsRunTest, StoredValuesTheGameWouldNotTakeAreNamedOnceAtStartAndTheDefaultsPlay) {
    Store({{"currentStage", 99}, {"interstitialInterval", -5}, {"disabledSound", std::string("yes")},
           {"userKey", std::string(60000, 'k')}});
    const auto run = test::RunPlungeProcess({"--headless", "--trace", "run.jsonl", "--data-dir", "data"}, dir.Path());
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto [logs, firstStage] = StartOf(dir.Path() / "run.jsonl");
    EXPECT_EQ(firstStage, 0);
    EXPECT_EQ(Saying(logs, "'currentStage' cannot hold '99': it takes an integer from 0 to " + std::to_string(stageCount)), 1u);
    EXPECT_EQ(Saying(logs, "'interstitialInterval' cannot hold '-5'"), 1u);
    EXPECT_EQ(Saying(logs, "'disabledSound' cannot hold 'yes'"), 1u);
    EXPECT_EQ(Saying(logs, "'userKey' cannot hold 'kkkk"), 1u);
    // The total of 4 equals the sum of the four checks above, so no further key is complained
    // about and none twice.
    EXPECT_EQ(Saying(logs, "cannot hold"), 4u);
}

TEST_F(StoredPrefsRunTest, AnIndexEqualToTheStageCountPlaysTheFirstStageWithoutALogLine) {
    // The range named in the refusal runs from 0 to stageCount inclusive, so this value is
    // accepted although the last index is stageCount - 1; play then begins at key 0.
    Store({{"currentStage", stageCount}});
    const auto run = test::RunPlungeProcess({"--headless", "--trace", "run.jsonl", "--data-dir", "data"}, dir.Path());
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto [logs, firstStage] = StartOf(dir.Path() / "run.jsonl");
    EXPECT_EQ(firstStage, 0);
    EXPECT_EQ(Saying(logs, "cannot hold"), 0u);
}

TEST_F(StoredPrefsRunTest, AReadOnlyDataDirectoryPlaysFromTheSavedProgressAndSaysOnceNothingIsSaved) {
    Store({{"currentStage", 3}, {"disabledSound", true}});
    // The trace needs a writable place, so the process works here, outside the data directory that
    // is made read-only.
    const std::filesystem::path work = dir.Path() / "work";
    std::filesystem::create_directory(work);
    std::filesystem::permissions(work, std::filesystem::perms::all);
    // The callback hands back a single string: exit code and summary take a line each, and stderr
    // comes last because it may span several lines. The reads below undo this in the same order.
    const std::string seen = test::InReadOnlyDirectory(data, [&] {
        const auto run = test::RunPlungeProcess(
            {"--headless", "--trace", (work / "run.jsonl").string(), "--data-dir", data.string()}, work);
        return std::to_string(run.exit) + "\n" + run.LastLine() + "\n" + run.err;
    });
    std::istringstream lines(seen);
    std::string exit;
    std::string summary;
    std::getline(lines, exit);
    std::getline(lines, summary);
    const std::string err(std::istreambuf_iterator<char>(lines), {});
    ASSERT_EQ(exit, "0") << seen;
    // The built-in session opens stage 1 and clears it: both writes live in memory.
    EXPECT_EQ(nlohmann::json::parse(summary)["current_stage"], 2) << "a success still advances";
    const auto [logs, firstStage] = StartOf(work / "run.jsonl");
    EXPECT_EQ(firstStage, 3);
    const std::string said = "prefs: " + (data / "prefs.sqlite").string() + " cannot be written";
    EXPECT_EQ(Saying(logs, said), 1u);
    ASSERT_NE(err.find(said), std::string::npos) << err;
    // First and last positions coincide when the text occurs exactly once; the ASSERT before it
    // rules out both being npos.
    EXPECT_EQ(err.find(said), err.rfind(said)) << "said once: " << err;
    bool anySound = false;
    for (const TraceEvent& e : TraceReader::ReadFile(work / "run.jsonl")) anySound = anySound || e.kind == "sound";
    EXPECT_FALSE(anySound) << "the stored sound switch holds";
    Trace trace;
    std::ostringstream storeErr;
    // Reopening the directory shows 3 on disk, though the summary reported 2 from memory.
    EXPECT_EQ(SqlitePreferenceStore(DataDirectory(data), trace, storeErr).GetInt("currentStage"), 3);
}

}  // namespace
}  // namespace plunge
