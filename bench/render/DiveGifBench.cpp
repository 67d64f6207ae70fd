// A recorded dive drawn into a GIF as the replay command and the desktop's Share make it: stage
// 1's clean dive (about five seconds to the result screen), 360 x 640 at 15 pictures a second.
// Reports the whole time, the making (its world played to the stage's lobby: what the Share
// press costs its frame), each picture's (drawing, packing and encoding it: what a window adds
// to a display frame) and the file's size. The machine may be loaded: pin with taskset, and for one-core llvmpipe set
// LP_NUM_THREADS=0.
#include "app/DataHash.h"
#include "app/GameVersion.h"
#include "app/ReplayGif.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace plunge::bench {
namespace {

Replay Stage1Dive(const GameSession::Inputs& inputs) {
    Replay replay;
    replay.stage = 1;
    replay.gameVersion = std::string(GameVersion());
    replay.dataHash = DataHash(inputs.assets);
    const glm::vec2 field{540.0f, 1300.0f};
    replay.fingers = {{0, ReplayFinger::Down, field}, {36, ReplayFinger::Up, field}, {62, ReplayFinger::Down, field},
                      {128, ReplayFinger::Up, field}};
    return replay;
}

void BM_DiveGif(benchmark::State& state) {
    const GameSession::Inputs inputs = GameSession::Inputs::Load(LaunchOptions{});
    const Replay replay = Stage1Dive(inputs);
    const SdlGlContext context({.width = 16, .height = 16, .offscreen = true});
    SdlTtfGlyphs glyphs;
    std::vector<double> pictures;
    std::size_t bytes = 0;
    int count = 0;
    double first = 0.0;
    double made = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ReplayGif gif(inputs, replay, glyphs);
        auto last = std::chrono::steady_clock::now();
        made = std::chrono::duration<double>(last - start).count();
        for (bool more = true; more;) {
            more = gif.Advance();
            const auto now = std::chrono::steady_clock::now();
            const double took = std::chrono::duration<double>(now - last).count();
            if (gif.Pictures() == 1) {
                first = took;
            } else {
                pictures.push_back(took);
            }
            last = now;
        }
        bytes = gif.Finish().size();
        count = gif.Pictures();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(pictures.begin(), pictures.end());
    state.counters["pictures"] = count;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["made_ms"] = made * 1e3;
    state.counters["first_picture_ms"] = first * 1e3;
    state.counters["picture_median_ms"] = pictures[pictures.size() / 2] * 1e3;
    state.counters["picture_worst_ms"] = pictures.back() * 1e3;
}
BENCHMARK(BM_DiveGif)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plunge::bench
