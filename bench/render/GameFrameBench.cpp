// The real game's drawn flight frames, timed frame by frame and reported as their median: the
// main thread's part (logic, collection, interpolation and the GL calls returned) and the whole
// frame with the driver finished. The machine may be loaded: pin with taskset, and for one-core
// llvmpipe set LP_NUM_THREADS=0.
#include "render/DrawnFlight.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <chrono>
#include <vector>

namespace plunge::bench {
namespace {

constexpr int kFrames = 600;

// Sorts them.
double Median(std::vector<double>& seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

void RunFlight(benchmark::State& state, bool finish) {
    DrawnFlight flight;
    // One whole attempt drawn first: glyphs cached, buffers and pools grown.
    flight.ToFlight();
    for (int i = 0; i < kFrames && flight.Game().InAir(); ++i) flight.Frame();
    flight.Finish();
    std::vector<double> seconds;
    std::vector<double> logic;
    std::vector<double> collect;
    std::vector<double> draw;
    for (std::vector<double>* times : {&seconds, &logic, &collect, &draw}) times->reserve(kFrames);
    long long allocating = 0;
    std::uint64_t worst = 0;
    int mostCalls = 0;
    for (auto _ : state) {
        flight.ToFlight();
        if (!finish) flight.Finish();
        const auto start = std::chrono::steady_clock::now();
        flight.Frame();
        if (finish) flight.Finish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        logic.push_back(flight.LastPhases().logic);
        collect.push_back(flight.LastPhases().collect);
        draw.push_back(flight.LastPhases().draw);
        if (flight.LastAllocations() > 0) ++allocating;
        worst = std::max(worst, flight.LastAllocations());
        mostCalls = std::max(mostCalls, flight.Renderer().LastStats().drawCalls);
    }
    state.counters["median_ms"] = Median(seconds) * 1e3;
    state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
    state.counters["logic_ms"] = Median(logic) * 1e3;
    state.counters["collect_ms"] = Median(collect) * 1e3;
    state.counters["draw_ms"] = Median(draw) * 1e3;
    state.counters["allocating_frames"] = static_cast<double>(allocating);
    state.counters["worst_allocs"] = static_cast<double>(worst);
    state.counters["draw_calls_most"] = mostCalls;
}

// From the start of a frame's logic to the return of its last GL call: the driver's rasterising
// of the frame before is waited for outside the timing.
void BM_GameFlightFrame(benchmark::State& state) { RunFlight(state, false); }
BENCHMARK(BM_GameFlightFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The same frame until the driver has finished it.
void BM_GameFlightFrameFinished(benchmark::State& state) { RunFlight(state, true); }
BENCHMARK(BM_GameFlightFrameFinished)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The game's own resident memory while drawing flight: the process after 600 drawn frames minus
// the process with an empty offscreen context of the same driver and drawable, cleared once. Run it alone
// (--benchmark_filter=BM_GameResidentMemory) so no other benchmark's heap is counted in either.
void BM_GameResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::uint64_t empty = 0;
        std::uint64_t drawing = 0;
        {
            const SdlGlContext context({.width = 540, .height = 960, .offscreen = true});
            // One cleared frame, so the driver has made the drawable's buffers as a drawn frame has.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFinish();
            context.Swap();
            empty = ResidentBytes();
        }
        {
            DrawnFlight flight;
            // Each frame finished, as the window's swap would wait: unthrottled, a threaded driver
            // queues frames and their memory.
            for (int i = 0; i < kFrames; ++i) {
                flight.ToFlight();
                flight.Frame();
                flight.Finish();
            }
            drawing = ResidentBytes();
        }
        state.counters["empty_context_mb"] = static_cast<double>(empty) / (1 << 20);
        state.counters["drawing_mb"] = static_cast<double>(drawing) / (1 << 20);
        state.counters["own_mb"] = (static_cast<double>(drawing) - static_cast<double>(empty)) / (1 << 20);
    }
}
BENCHMARK(BM_GameResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plunge::bench
