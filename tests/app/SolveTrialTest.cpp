#include "app/FrameObserver.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "app/SolveTrial.h"
#include "app/Solver.h"
#include "app/TraceReader.h"
#include "app/TraceWriter.h"
#include "engine/world/World.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace plunge {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(PLUNGE_TEST_SOURCE_DIR) / "assets";

// An attempt's trace lines from the press that starts it (the first `game_state InGame`), their
// frames and times counted from that press; `last` cuts them after that frame of the run.
std::vector<std::string> FromThePress(std::vector<TraceEvent> events, long long last = -1) {
    std::vector<std::string> lines;
    std::optional<long long> press;
    for (TraceEvent& event : events) {
        if (!press && event.kind == "game_state" && event.fields["value"] == TraceValue("InGame")) press = event.frame;
        if (!press || (last >= 0 && event.frame > last)) continue;
        event.frame -= *press;
        event.t = static_cast<double>(event.frame) / Script::kFramesPerSecond;
        lines.push_back(TraceWriter::Line(event));
    }
    return lines;
}

// Hears every trace event of the attempt it watches, through a listener that goes with its world.
class TraceTap : public FrameObserver {
public:
    void Begin(World& world, const GameScene&, const GameAssets&) override {
        world.GetTrace().AddListener([this](const TraceEvent& event) { events.push_back(event); });
    }
    void AfterFrame(long long frame) override { last = frame; }

    std::vector<TraceEvent> events;
    long long last = 0;
};

// The clearing script of `key` as `plunge --headless --script` plays it on a fresh start.
std::vector<TraceEvent> FreshRun(int key, const SolveTimings& timings) {
    const test::TempDir dir;
    LaunchOptions options;
    options.headlessAsked = true;
    options.scriptText = SolveTrial::ScriptText(key, timings);
    options.scriptPath = "stage.txt";
    options.tracePath = dir.Path() / "trace.jsonl";
    options.dataDir = dir.Path() / "data";
    options.assetsDir = kAssets;
    options.tutorial = false;
    std::ostringstream err;
    HeadlessRunner runner(options, ScriptParser::Parse(options.scriptText, "stage.txt"), err);
    runner.Run();
    std::vector<TraceEvent> events;
    std::ifstream in(*options.tracePath);
    for (std::string line; std::getline(in, line);) events.push_back(TraceReader::ParseLine(line, "trace"));
    return events;
}

// Every stage's clearing script, played by the solver's trial after another attempt of the same
// trial (a crouch too short to clear), gives the trace of `plunge --headless --script` on a fresh
// start byte for byte, from the press that starts the attempt to the verdict, where the trial
// stops.
TEST(SolveTrial, EachClearingScriptPlaysAsOnAFreshStartAfterAnotherAttempt) {
    Solver solver(kAssets);
    const GameAssets assets = GameAssets::Load(kAssets);
    std::vector<const StageData*> stages;
    for (const MapData& map : assets.stages.data.maps) {
        for (const StageData& stage : map.stages) stages.push_back(&stage);
    }
    // Solved on threads (a native-only test: node has none), the trials below on this one.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<StageSolution> solutions = solver.SolveEach(stages, threads);
    GameSession::Inputs inputs = GameSession::Inputs::Load([] {
        LaunchOptions options;
        options.assetsDir = kAssets;
        return options;
    }());
    for (const StageSolution& solution : solutions) {
        ASSERT_TRUE(solution.clear) << "stage " << solution.key;
        SolveTrial trial(inputs, solution.key);
        // The second attempt of the same trial, as every attempt of a solve but the first is.
        SolveTimings miss = solution.timings;
        miss.crouch = 2;
        trial.Run(miss);
        TraceTap tap;
        const SolveOutcome outcome = trial.Run(solution.timings, &tap);
        EXPECT_TRUE(outcome.clear) << "stage " << solution.key << ": " << outcome.Describe();
        const std::vector<std::string> trialLines = FromThePress(tap.events);
        const std::vector<TraceEvent> freshEvents = FreshRun(solution.key, solution.timings);
        std::optional<long long> press;
        for (const TraceEvent& e : freshEvents) {
            if (!press && e.kind == "game_state" && e.fields["value"] == TraceValue("InGame")) press = e.frame;
        }
        ASSERT_TRUE(press) << "stage " << solution.key;
        // The trial stops at the verdict: the fresh start's lines as far as the same frame.
        const long long tapPress = [&] {
            for (const TraceEvent& e : tap.events) {
                if (e.kind == "game_state" && e.fields["value"] == TraceValue("InGame")) return e.frame;
            }
            return 0LL;
        }();
        const std::vector<std::string> fresh = FromThePress(freshEvents, *press + (tap.last - tapPress));
        ASSERT_GT(trialLines.size(), 10u) << "stage " << solution.key;
        std::size_t i = 0;
        while (i < trialLines.size() && i < fresh.size() && trialLines[i] == fresh[i]) ++i;
        if (i < trialLines.size() || i < fresh.size()) {
            ADD_FAILURE() << "stage " << solution.key << ": line " << i << " differs:\n  trial: "
                          << (i < trialLines.size() ? trialLines[i] : "(none)")
                          << "\n  fresh: " << (i < fresh.size() ? fresh[i] : "(none)");
        }
    }
}

}  // namespace
}  // namespace plunge
