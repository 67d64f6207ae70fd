// Gathering one flight frame's draw data from the real game scene, and the frame between two
// logic frames: the part of a drawn frame's main-thread time that is the game's, not the driver's.
#include "HeadlessGame.h"
#include "app/GameFrameSource.h"
#include "engine/render/FrameInterpolation.h"
#include "stages/StageManager.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>

namespace plunge::bench {
namespace {

constexpr int kCrouchFrames = 36;
// Mid-flight, with the roll's particles and the flip's interface on screen.
constexpr int kFlightFrames = 30;

void BM_CollectFlightFrame(benchmark::State& state) {
    const GameAssets& assets = HeadlessGame::ShippedAssets();
    HeadlessGame game(assets);
    game.Scene().stageManager->CustomStage().SetValue(1);
    game.Launch(kCrouchFrames);
    game.Down();
    game.Frames(kFlightFrames);
    GameFrameSource source(game.GetWorld(), game.Scene(), assets.looks.table);
    DrawFrame previous;
    DrawFrame current;
    DrawFrame shown;
    source.Collect(previous);
    game.Frame();
    source.Collect(current);
    InterpolateFrame(previous, current, 0.5f, shown);
    const AllocationProbe probe;
    for (auto _ : state) {
        source.Collect(current);
        InterpolateFrame(previous, current, 0.5f, shown);
        benchmark::DoNotOptimize(shown.meshes.data());
    }
    probe.Report(state);
    state.counters["meshes"] = static_cast<double>(current.meshes.size());
    state.counters["billboards"] = static_cast<double>(current.billboards.size());
    state.counters["interface"] = static_cast<double>(current.interface.size());
}
BENCHMARK(BM_CollectFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plunge::bench
