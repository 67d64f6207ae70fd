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

// Draws with the game's renderer; at the first frame it waits for the driver, notes the time and
// asks the window to close.
class FirstFrameRenderer final : public Renderer {
public:
    FirstFrameRenderer(std::unique_ptr<GlRenderer> renderer, Clock::time_point& drawn)
        : _renderer(std::move(renderer)), _drawn(drawn) {}
    void Draw(const DrawFrame& frame, const DrawViewport& viewport) override {
        _renderer->Draw(frame, viewport);
        if (_done) return;
        benchmark::DoNotOptimize(_renderer->ReadPixels({0, 0, 1, 1, viewport.drawableWidth, viewport.drawableHeight}));
        _drawn = Clock::now();
        _done = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    RenderStats LastStats() const override { return _renderer->LastStats(); }

private:
    std::unique_ptr<GlRenderer> _renderer;
    Clock::time_point& _drawn;
    bool _done = false;
};

void BM_WindowFirstFrame(benchmark::State& state) {
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    double openedMs = 0.0;
    double builtMs = 0.0;
    double composeMs = 0.0;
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
        Clock::time_point drawn;
        const Clock::time_point start = Clock::now();
        {
            WindowRunner runner(options, err,
                                {.offscreen = true, .compose = [&](World& world, GameSession& session) {
                                     built = Clock::now();
                                     WindowDrawing drawing = WindowDrawing::Compose(world, session);
                                     auto* renderer = static_cast<GlRenderer*>(drawing.renderer.release());
                                     drawing.renderer = std::make_unique<FirstFrameRenderer>(
                                         std::unique_ptr<GlRenderer>(renderer), drawn);
                                     composed = Clock::now();
                                     return drawing;
                                 }});
            opened = Clock::now();
            SteadyFrameClock clock;
            runner.Run(clock);
        }
        state.SetIterationTime(std::chrono::duration<double>(drawn - start).count());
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
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plunge::bench
