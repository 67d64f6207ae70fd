/*
 * Drives one game's frames: it advances the clocks in whole ticks, then runs the scene, fingers,
 * routines, systems and tweens in a set order. Real frames and headless steps both end in
 * FrameTicks, which boots the world on first use. The scaled time also feeds an accumulator that
 * RunFixedSteps drains in whole fixed steps. A paused world skips all of that work, and Shutdown
 * tears down once.
 */
#include "engine/world/World.h"

#include "engine/world/WorldSystem.h"

#include <algorithm>
#include <stdexcept>

namespace plunge {

World::World(std::uint32_t seed) : _random(seed), _routines(_time), _tweens(_random), _scene(*this, _routines) {
    _time.onTimeScaleChanged = [this](float scale) { 
        if (_trace.Enabled()) _trace.Record("time_scale", {{"value", scale}});
    };
    _time.onSpeedFactorChanged = [this](float factor) {
        if (_trace.Enabled()) _trace.Record("game_speed", {{"value", factor}});
    };
}

World::~World() { Shutdown(); }

void World::Boot() {
    if (_booted) return;
    // Set before the work below, so a nested call to Boot returns at once.
    _booted = true;
    Stamp();
    _container.ResolveAll();
    _container.InjectScene(_scene);
    _scene.Boot();
    _container.InitializeAll();
}

void World::Stamp() { _trace.SetStamp(_time._frameCount, _time.UnscaledSeconds()); }

void World::Frame(double unscaledDeltaTime) { FrameTicks(_time.UnscaledTicksOf(unscaledDeltaTime)); }

void World::FrameTicks(Ticks unscaledTicks) {
    if (!_booted) Boot();
    ++_time._frameCount;
    if (_paused) {
        Stamp();
        return;
    }
    // A negative frame time counts as zero, so the unscaled clock cannot run backwards.
    const Ticks unscaled = std::max<Ticks>(0, unscaledTicks);
    const Ticks scaled = _time.ScaledTicksOf(unscaled);
    _time._unscaledDeltaTicks = unscaled;
    _time._deltaTicks = scaled;
    _time._unscaledTicks += unscaled;
    _time._ticks += scaled;
    _time._fixedAccumulator += scaled;
    Stamp();

    _scene.RunStarts();
    RunFixedSteps();
    _fingers.Dispatch();
    _scene.RunStarts();
    _scene.RunUpdate();
    _routines.Step();
    const float deltaTime = _time.DeltaTime();
    for (WorldSystem* system : _systems) system->AnimateStep(deltaTime);
    _tweens.Step(deltaTime);
    _scene.RunLateUpdate();
    for (WorldSystem* system : _systems) system->EndFrame();
    _scene.FlushDestroyed();
}

void World::RunFixedSteps() {
    const float step = _time.FixedDeltaTime();
    // With two and a half steps accumulated, two run and the half stays for a later frame. At time
    // scale 0 nothing is added, so no new step comes due.
    while (_time._fixedAccumulator >= Time::kFixedDeltaTicks) {
        _time._fixedAccumulator -= Time::kFixedDeltaTicks;
        _time._fixedTicks += Time::kFixedDeltaTicks;
        _time._inFixedStep = true;
        _scene.RunFixedUpdate();
        for (WorldSystem* system : _systems) system->FixedStep(step);
        _time._inFixedStep = false;
    }
}

void World::StartClocksAfter(long long frames) {
    if (_booted || frames < 0) throw std::logic_error("the clocks start before the first frame, at 0 frames or more");
    const Ticks ticks = frames * kHeadlessFrameTicks;
    _time._frameCount = frames;
    _time._ticks = ticks;
    _time._unscaledTicks = ticks;
    // Splits the time as play would have: whole steps count as done and the remainder waits, so
    // the fixed clock plus the accumulator equals the scaled clock.
    _time._fixedAccumulator = ticks % Time::kFixedDeltaTicks;
    _time._fixedTicks = ticks - _time._fixedAccumulator;
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameTicks(kHeadlessFrameTicks);
}

void World::Pause() {
    if (_paused) return;
    _paused = true;
    _scene.BroadcastPause(true);
    for (WorldSystem* system : _systems) system->ApplicationPause(true);
}

void World::Resume() {
    if (!_paused) return;
    _paused = false;
    _scene.BroadcastPause(false);
    for (WorldSystem* system : _systems) system->ApplicationPause(false);
}

void World::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Disposables go first, while the scene's objects still exist; tweens left over are killed
    // last.
    _container.DisposeAll();
    _scene.DestroyAll();
    _tweens.KillAll();
}

}  // namespace plunge
