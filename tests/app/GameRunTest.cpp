/*
 * Starts the real game binary as its own process in a temporary directory and judges it from
 * outside, by exit status, both output streams, the trace and the data left on disk. The fixture
 * supplies the launch, the reading of run.jsonl and an edited copy of the assets for a test that
 * needs bad input. Trace() has something to read only after a Run that was given --trace
 * run.jsonl. Runs within one test share the directory, so a later run sees what an earlier one
 * stored there.
 */
#include "support/PlungeProcess.h"
#include "app/TraceReader.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plunge {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The real binary on the shipped assets, each run in a fresh directory with its own data.
class GameRunTest : public ::testing::Test {
protected:
    test::PlungeRun Run(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
        return test::RunPlungeProcess(arguments, dir.Path(), environment);
    }
    std::vector<TraceEvent> Trace() { return TraceReader::ReadFile(dir.Path() / "run.jsonl"); }

    // One event has to match in both kind and field. The kind is compared first, so the field is
    // not looked up in events of other kinds.
    static bool Has(const std::vector<TraceEvent>& events, const std::string& kind, const std::string& field,
                    const std::string& value) {
        return std::any_of(events.begin(), events.end(), [&](const TraceEvent& e) {
            return e.kind == kind && e.fields[field] == TraceValue(value);
        });
    }
    static bool HasKind(const std::vector<TraceEvent>& events, const std::string& kind) {
        return std::any_of(events.begin(), events.end(), [&](const TraceEvent& e) { return e.kind == kind; });
    }

    // A copy of the shipped assets with stages.json rewritten by `edit`.
    std::filesystem::path AssetsWith(const std::function<void(nlohmann::ordered_json&)>& edit) {
        // The copy lives in the test's own directory, so `edit` cannot touch the shipped files.
        const auto copy = dir.Path() / "assets";
        std::filesystem::create_directories(copy);
        const auto shipped = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";
        std::filesystem::copy_file(shipped / "settings.json", copy / "settings.json");
        std::filesystem::copy_file(shipped / "looks.json", copy / "looks.json");
        // An ordered_json keeps the members in the order of the file, so the rewritten copy
        // differs in content only by what `edit` changed.
        auto stages = nlohmann::ordered_json::parse(test::ReadFile(shipped / "stages.json"));
        edit(stages);
        test::WriteFile(copy / "stages.json", stages.dump(2));
        return copy;
    }

    test::TempDir dir;
};

TEST_F(GameRunTest, TheDefaultSessionClearsStageOneAndReachesTheNextLobby) {
    const auto run = Run({"--headless", "--trace", "run.jsonl", "--data-dir", "data"});
    // The summary is parsed next, and that needs a run that finished. A failed one stops the test
    // here and shows its error stream.
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(summary["script_complete"], true);
    EXPECT_EQ(summary["game_state"], "Lobby");
    EXPECT_EQ(summary["sub_state"], "None");
    EXPECT_EQ(summary["current_stage"], 2);
    EXPECT_EQ(summary["attempts"], 1);
    EXPECT_EQ(summary["successes"], 1);
    EXPECT_EQ(summary["fails"], 0);

    const auto events = Trace();
    for (const char* state : {"Lobby", "InGame"}) EXPECT_TRUE(Has(events, "game_state", "value", state)) << state;
    for (const char* state : {"Crouch", "Jump", "Dive"}) EXPECT_TRUE(Has(events, "player_state", "value", state)) << state;
    EXPECT_TRUE(Has(events, "sub_state", "value", "InGame_Success"));
    EXPECT_TRUE(HasKind(events, "launch"));
    EXPECT_TRUE(HasKind(events, "entry"));
    EXPECT_FALSE(HasKind(events, "crash"));
    for (const char* name : {"GameTry", "ClearStage"}) EXPECT_TRUE(Has(events, "analytics", "event", name)) << name;

    // A second process on the same data directory finds the new stage only if the first one wrote
    // it to disk.
    const auto stored = Run({"--data-dir", "data", "prefs", "get", "currentStage"});
    EXPECT_EQ(stored.exit, 0) << stored.err;
    EXPECT_EQ(stored.out, "2\n");
}

TEST_F(GameRunTest, TwoRunsWithTheSameSeedWriteTheSameTrace) {
    // The two runs get separate data directories, so the second does not start from the progress
    // saved by the first.
    ASSERT_EQ(Run({"--headless", "--seed", "3", "--trace", "run.jsonl", "--data-dir", "first"}).exit, 0);
    // Read into memory now, because the second run writes to the same file name.
    const std::string trace = test::ReadFile(dir.Path() / "run.jsonl");
    ASSERT_EQ(Run({"--headless", "--seed", "3", "--trace", "run.jsonl", "--data-dir", "second"}).exit, 0);
    // Two nearly empty traces would also be equal, so a minimum length gives the comparison below
    // its meaning.
    EXPECT_GT(Trace().size(), 50u);
    EXPECT_EQ(test::ReadFile(dir.Path() / "run.jsonl"), trace);
}

// One start that must be refused because of its environment. `message` is only the beginning of
// the error line, and an empty `secret` turns the check for leaked text off.
struct Refusal {
    std::string what;
    std::vector<std::string> environment;
    std::string message;
    std::string secret;  // never printed
};

TEST_F(GameRunTest, BadSettingsStopTheStartWithOneLineAndWriteNothing) {
    const std::vector<Refusal> cases = {
        {"ad mode", {"PLUNGE_ADS=bogus"}, "plunge: PLUNGE_ADS", ""},
        {"config value", {"PLUNGE_ATTRIBUTION_KEY=hunter2-secret"}, "plunge: ", "hunter2-secret"},
    };
    // The cases share one directory, so a file left by one case makes the later ones fail as well.
    for (const Refusal& bad : cases) {
        const auto run = Run({"--headless", "--trace", "run.jsonl", "--data-dir", "data"}, bad.environment);
        EXPECT_EQ(run.exit, 2) << bad.what;
        EXPECT_THAT(run.err, StartsWith(bad.message)) << bad.what;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << bad.what << ": " << run.err;
        if (!bad.secret.empty()) {
            EXPECT_THAT(run.err, Not(HasSubstr(bad.secret))) << bad.what;
        }
        EXPECT_EQ(run.out, "") << bad.what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << bad.what;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "run.jsonl")) << bad.what;
    }
}

TEST_F(GameRunTest, ABrokenStageFileStopsTheStartNamingTheField) {
    const auto assets = AssetsWith([](nlohmann::ordered_json& stages) {
        // The indexes count from 0, so this is the fourth stage of the second map. The expected
        // message gives both that path and the stage number 15, and the path goes on to the exact
        // field, missions[0].type.
        stages["maps"][1]["stages"][3]["missions"] = nlohmann::ordered_json::parse(R"([{"type":"Bounce","target":1}])");
    });
    const auto run = Run({"--headless", "--assets", assets.string(), "--data-dir", "data"});
    EXPECT_EQ(run.exit, 2);
    EXPECT_THAT(run.err, StartsWith("plunge: " + (assets / "stages.json").string() + ": stage 15: maps[1].stages[3].missions[0].type"));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}

TEST_F(GameRunTest, ValidateAcceptsTheShippedAssets) {
    const auto run = Run({"--data-dir", "data", "validate", (std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets").string()});
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("assets ok: "));
    // With no path given, the command has to find the assets by itself.
    const auto found = Run({"--data-dir", "data", "validate"});
    EXPECT_EQ(found.exit, 0) << found.err;
}

}  // namespace
}  // namespace plunge
