/*
 * Runs the game and draws it, timing each stage. ToFlight brings the game to a rolling diver and
 * fills both ends of the interpolation; Frame then advances one logic frame, collects it, blends
 * it with the one before and draws the result. Calling Frame first would blend from a frame never
 * collected.
 */
#include "render/DrawnFlight.h"

#include "engine/render/FrameInterpolation.h"
#include "stages/StageManager.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace plunge::bench {

namespace {

constexpr int kCrouchFrames = 36;
// The window shows most frames somewhere between two logic frames.
constexpr float kAlpha = 0.5f;

}  // namespace

// The final 0 keeps a value the environment already has.
DrawnFlight::RuntimeFolder::RuntimeFolder() { setenv("XDG_RUNTIME_DIR", "/tmp", 0); }

DrawnFlight::DrawnFlight()
    : _game(HeadlessGame::ShippedAssets()), _source(_game.GetWorld(), _game.Scene(), HeadlessGame::ShippedAssets().looks.table) {
    _game.Scene().stageManager->CustomStage().SetValue(1);
    _source.Collect(_current);
}

void DrawnFlight::ToFlight() {
    if (_game.InAir()) return;
    // Lifts the finger an earlier flight may have left down, so the crouch starts with a fresh
    // touch.
    _game.Up();
    _game.Launch(kCrouchFrames);
    _game.Down();
    // The frames before were not drawn: both ends of the interpolation start from now.
    _source.Collect(_current);
    _source.Collect(_previous);
}

void DrawnFlight::Frame() {
    using Clock = std::chrono::steady_clock;
    const std::uint64_t before = AllAllocationCount();
    const Clock::time_point start = Clock::now();
    _game.Frame();
    const Clock::time_point played = Clock::now();
    // Swapping keeps the older frame without copying it, and Collect then refills the other one's
    // storage.
    std::swap(_previous, _current);
    _source.Collect(_current);
    InterpolateFrame(_previous, _current, kAlpha, _shown);
    const Clock::time_point collected = Clock::now();
    _renderer.Draw(_shown, kView);
    const Clock::time_point drawn = Clock::now();
    _allocations = AllAllocationCount() - before;
    _phases = {std::chrono::duration<double>(played - start).count(), std::chrono::duration<double>(collected - played).count(),
               std::chrono::duration<double>(drawn - collected).count()};
}

void DrawnFlight::Finish() { benchmark::DoNotOptimize(_renderer.ReadPixels({0, 0, 1, 1, 540, 960})); }

// The kernel gives kilobytes: 2048 there returns 2097152. Without the entry, or the file, the
// result is 0.
std::uint64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace plunge::bench
