// The window's start-up on a fresh data directory, offscreen: from nothing (data files unread, no
// context) to the first frame drawn and finished. Run with MESA_SHADER_CACHE_DISABLE=true to count
// the shader compiles a first start pays.
#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "engine/platform/gl/GlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace plunge::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Draws with the game's renderer; at the first frame that shows the game (the loading screen; the
// loop draws before its first logic frame too, with nothing collected yet) it waits for the
// driver, notes the time and asks the window to close.
class FirstFrameRenderer final : public Renderer {
public:
    struct Times {
        Clock::time_point drawn;  // the loading screen, finished
        double emptyMs = 0.0;     // the loop's first draw, of nothing, finished
        double loadingMs = 0.0;   // the loading screen's draw, finished
    };
    FirstFrameRenderer(std::unique_ptr<GlRenderer> renderer, Times& times) : _renderer(std::move(renderer)), _times(times) {}
    void Draw(const DrawFrame& frame, const DrawViewport& viewport) override {
        const Clock::time_point start = Clock::now();
        _renderer->Draw(frame, viewport);
        if (_draws++ == 0) {
            Finish(viewport);
            _times.emptyMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (_done || frame.interface.empty()) return;
        Finish(viewport);
        _times.drawn = Clock::now();
        _times.loadingMs = std::chrono::duration<double, std::milli>(_times.drawn - start).count();
        _done = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    RenderStats LastStats() const override { return _renderer->LastStats(); }

private:
    void Finish(const DrawViewport& viewport) {
        benchmark::DoNotOptimize(_renderer->ReadPixels({0, 0, 1, 1, viewport.drawableWidth, viewport.drawableHeight}));
    }

    std::unique_ptr<GlRenderer> _renderer;
    Times& _times;
    int _draws = 0;
    bool _done = false;
};

void BM_WindowFirstFrame(benchmark::State& state) {
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    double openedMs = 0.0;
    double builtMs = 0.0;
    double composeMs = 0.0;
    double emptyMs = 0.0;
    double loadingMs = 0.0;
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                              ("plunge-start-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
        const LaunchOptions options =
            CommandLine::Parse({"--data-dir=" + dataDir.string()}, [](const char*) -> const char* { return nullptr; });
        std::ostringstream err;
        Clock::time_point opened;
        Clock::time_point built;
        Clock::time_point composed;
        FirstFrameRenderer::Times times;
        const Clock::time_point start = Clock::now();
        {
            WindowRunner runner(options, err,
                                {.offscreen = true, .compose = [&](World& world, GameSession& session) {
                                     built = Clock::now();
                                     WindowDrawing drawing = WindowDrawing::Compose(world, session);
                                     auto* renderer = static_cast<GlRenderer*>(drawing.renderer.release());
                                     drawing.renderer = std::make_unique<FirstFrameRenderer>(
                                         std::unique_ptr<GlRenderer>(renderer), times);
                                     composed = Clock::now();
                                     return drawing;
                                 }});
            opened = Clock::now();
            SteadyFrameClock clock;
            runner.Run(clock);
        }
        state.SetIterationTime(std::chrono::duration<double>(times.drawn - start).count());
        emptyMs += times.emptyMs;
        loadingMs += times.loadingMs;
        openedMs += std::chrono::duration<double, std::milli>(opened - start).count();
        builtMs += std::chrono::duration<double, std::milli>(built - opened).count();
        composeMs += std::chrono::duration<double, std::milli>(composed - built).count();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    // Its parts: data files read and the context made; the game built; fonts and renderer made.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["opened_ms"] = openedMs / iterations;
    state.counters["built_ms"] = builtMs / iterations;
    state.counters["composed_ms"] = composeMs / iterations;
    // Then the loop's first draw (nothing collected yet), a logic frame's wait, the loading screen.
    state.counters["empty_draw_ms"] = emptyMs / iterations;
    state.counters["loading_draw_ms"] = loadingMs / iterations;
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plunge::bench
