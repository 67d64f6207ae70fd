#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "render/FlightFrame.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace plunge {
namespace {

constexpr DrawViewport kView{0, 0, 540, 960, 540, 960};

// Mesa's EGL wants a runtime folder, set before the context is made.
struct RuntimeFolder {
    RuntimeFolder() { setenv("XDG_RUNTIME_DIR", "/tmp", 0); }
};

struct Rig {
    RuntimeFolder folder;
    SdlGlContext context{{.width = 540, .height = 960, .offscreen = true}};
    SdlTtfGlyphs glyphs;
    GlRenderer renderer{glyphs};
    DrawFrame frame = bench::FlightFrame();
};

// Reading one pixel waits for the driver to finish the frame.
void Finish(GlRenderer& renderer) { benchmark::DoNotOptimize(renderer.ReadPixels({0, 0, 1, 1, 540, 960})); }

// The main thread's part of a flight frame: Draw's calls return before the driver rasterises.
void BM_DrawFlightFrame(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 3; ++i) rig.renderer.Draw(rig.frame, kView);
    Finish(rig.renderer);
    // Counted around Draw alone: the read that waits for the driver allocates its pixels.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        rig.renderer.Draw(rig.frame, kView);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        Finish(rig.renderer);
        state.ResumeTiming();
    }
    state.counters["allocs_per_iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = rig.renderer.LastStats().drawCalls;
}
BENCHMARK(BM_DrawFlightFrame)->Unit(benchmark::kMicrosecond);

// The whole frame until the driver is done with it (llvmpipe rasterising on the CPU).
void BM_DrawAndFinishFlightFrame(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 3; ++i) rig.renderer.Draw(rig.frame, kView);
    for (auto _ : state) {
        rig.renderer.Draw(rig.frame, kView);
        Finish(rig.renderer);
    }
}
BENCHMARK(BM_DrawAndFinishFlightFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn: context, shaders, buffers (run with
// MESA_SHADER_CACHE_DISABLE=true to count the shader compiles a first start pays).
void BM_FirstFrame(benchmark::State& state) {
    const RuntimeFolder folder;
    const DrawFrame frame = bench::FlightFrame();
    for (auto _ : state) {
        SdlGlContext context({.width = 540, .height = 960, .offscreen = true});
        SdlTtfGlyphs glyphs;
        GlRenderer renderer(glyphs);
        renderer.Draw(frame, kView);
        Finish(renderer);
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace plunge
