// The headless game through the runner over a scripted session, and its start-up.
#include "HeadlessGame.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "engine/physics/bullet/BulletArena.h"
#include "engine/platform/sqlite/SqliteArena.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace plunge::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSessionSeconds = 100.0;
constexpr int kAttempts = 30;  // more than 100 s holds: the run stops at its --max-time

// One clean dive on stage 1, the result panel, Next; then stage 1 again through the designer
// control (by way of stage 2, so the control sees a change). Stage 1's flip guide holds the
// touches of its first lobby for 4.4 s; it shows once a run.
std::string SessionScript() {
    std::string text = "when game_state Lobby\n";
    for (int i = 0; i < kAttempts; ++i) {
        text += R"(after 0.1 stage 2
after 0.1 stage 1
)";
        text += i == 0 ? "after 5 down 540 1300\n" : "after 1 down 540 1300\n";
        text += R"(after 0.6 up
when player_state Jump
after 0.3 down 540 1300
after 1.0 up
when ui result.next
after 0.5 tap result.next
when game_state Lobby
)";
    }
    return text;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

LaunchOptions RunOptions(double maxTime) {
    LaunchOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / ("plunge-bench-session-" + std::to_string(::getpid()));
    options.maxTime = maxTime;
    options.seed = 1;
    return options;
}

// A whole run: check the settings, read the files, build, play, tear down; in a fresh data directory.
RunResult RunOnce(const LaunchOptions& options, const Script& script, Clock::duration& took) {
    std::filesystem::remove_all(options.dataDir);
    std::ostringstream err;
    const auto start = Clock::now();
    HeadlessRunner runner(options, script, err);
    RunResult result = runner.Run();
    took = Clock::now() - start;
    std::filesystem::remove_all(options.dataDir);
    return result;
}

// Each iteration runs the game once for a single frame (start-up, one frame, tear-down) and
// once over 100 s of play; the first is subtracted from the second for the speed of play.
void BM_HeadlessSession(benchmark::State& state) {
    // A script cannot close an interstitial only when one shows: with loads failing none shows,
    // and the ad wrapper still asks and retries as it would.
    ::setenv("PLUNGE_ADS", "fail-load", 1);
    const Script session = ScriptParser::Parse(SessionScript(), "session");
    const Script empty = ScriptParser::Parse("", "empty");
    const LaunchOptions sessionOptions = RunOptions(kSessionSeconds);
    const LaunchOptions frameOptions = RunOptions(World::kHeadlessFrameTime);
    Clock::duration whole{}, bare{};
    RunResult result;
    for (auto _ : state) {
        Clock::duration startUp{}, run{};
        RunOnce(frameOptions, empty, startUp);
        result = RunOnce(sessionOptions, session, run);
        state.SetIterationTime(Seconds(run));
        whole += run;
        bare += startUp;
    }
    // A session whose touches all went astray measures an idle lobby, not play.
    if (result.successes == 0) state.SkipWithError("the session cleared no stage");
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = result.time;
    state.counters["attempts"] = result.attempts;
    state.counters["successes"] = result.successes;
    state.counters["fails"] = result.fails;
    state.counters["startup_ms"] = Seconds(bare) / n * 1e3;
    state.counters["speed_whole"] = result.time / (Seconds(whole) / n);
    state.counters["speed_play"] = result.time / (Seconds(whole - bare) / n);
    // SQLite's heap over every session so far: the arena must hold it all, with no miss.
    if (const SqliteArena* arena = SqliteArena::Process()) {
        state.counters["sqlite_arena_peak_kib"] = static_cast<double>(arena->Peak()) / 1024.0;
        state.counters["sqlite_arena_misses"] = static_cast<double>(arena->Misses());
    }
    // Bullet's, likewise.
    if (const ChunkArena* arena = BulletArena::Process()) {
        state.counters["bullet_arena_peak_kib"] = static_cast<double>(arena->Peak()) / 1024.0;
        state.counters["bullet_arena_misses"] = static_cast<double>(arena->Misses());
    }
}
BENCHMARK(BM_HeadlessSession)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up to the first frame: read the data files, open the services, build the scene, boot,
// run one frame. The tear-down is left out.
void BM_StartUp(benchmark::State& state) {
    const auto dir = GameAssets::Locate(std::nullopt);
    for (auto _ : state) {
        const GameAssets assets = GameAssets::Load(dir);
        auto game = std::make_unique<HeadlessGame>(assets);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// The same through the runner, which also checks the settings and tears the scene down.
void BM_StartUpRunner(benchmark::State& state) {
    const Script empty = ScriptParser::Parse("", "empty");
    const LaunchOptions options = RunOptions(World::kHeadlessFrameTime);
    for (auto _ : state) {
        Clock::duration took{};
        RunOnce(options, empty, took);
        state.SetIterationTime(Seconds(took));
    }
}
BENCHMARK(BM_StartUpRunner)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plunge::bench
