/*
 * Owns the frame loop: it advances the clocks, then runs the scene, physics steps, input,
 * routines, systems and tweens in a fixed order. The first frame boots the world if nobody has.
 * Scaled time drives fixed steps, systems and tweens, while the unscaled clock ignores the time
 * scale. Destroyed objects are flushed at the very end, after every other stage of the frame has
 * run.
 */
#include "engine/World.h"

#include "engine/WorldSystem.h"

#include <algorithm>

namespace plunge {

namespace {
// Absorbs float rounding in the fixed-step accumulator.
constexpr double kAccumulatorEpsilon = 1e-7;
}  // namespace

World::World(std::uint32_t seed) : _random(seed), _routines(_time), _tweens(_random), _scene(*this) {
    _time.onTimeScaleChanged = [this](float scale) { 
        if (_trace.Enabled()) _trace.Record("time_scale", {{"value", scale}});
    };
}

World::~World() { Shutdown(); }

void World::Boot() {
    if (_booted) return;
    _booted = true;
    Stamp();
    // Services are resolved and injected into the scene before it boots, so its components can use
    // them from their first callback.
    _container.ResolveAll();
    _container.InjectScene(_scene);
    _scene.Boot();
    _container.InitializeAll();
}

void World::Stamp() { _trace.SetStamp(_time._frameCount, _time._unscaledSeconds); }

void World::Frame(double unscaledDeltaTime) {
    if (!_booted) Boot();
    ++_time._frameCount;
    // A paused frame is counted and stamped, but no clock moves and nothing is updated.
    if (_paused) {
        Stamp();
        return;
    }
    const double unscaled = std::max(0.0, unscaledDeltaTime);
    // The cap comes before the time scale and limits only game time; after a long hitch the
    // unscaled clock still advances in full.
    const double scaled = std::min(unscaled, double(Time::kMaximumDeltaTime)) * _time._timeScale;
    _time._unscaledDeltaTime = static_cast<float>(unscaled);
    _time._deltaTime = static_cast<float>(scaled);
    _time._unscaledSeconds += unscaled;
    _time._seconds += scaled;
    _time._fixedAccumulator += scaled;
    Stamp();

    _scene.RunStarts();
    RunFixedSteps();
    _fingers.Dispatch();
    // A second pass, so that what the fixed steps or finger handlers added can start before this
    // frame's update.
    _scene.RunStarts();
    _scene.RunUpdate();
    _routines.Step();
    for (WorldSystem* system : _systems) system->AnimateStep(_time._deltaTime);
    _tweens.Step(_time._deltaTime);
    _scene.RunLateUpdate();
    for (WorldSystem* system : _systems) system->EndFrame();
    _scene.FlushDestroyed();
}

void World::RunFixedSteps() {
    const double step = _time._fixedDeltaTime;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 waits for the next frame. The
    // epsilon may let a step take slightly more than is there, hence the clamp to 0 after the
    // loop.
    while (_time._fixedAccumulator + kAccumulatorEpsilon >= step) {
        _time._fixedAccumulator -= step;
        _time._fixedSeconds += step;
        _time._inFixedStep = true;
        _scene.RunFixedUpdate();
        for (WorldSystem* system : _systems) system->FixedStep(_time._fixedDeltaTime);
        _time._inFixedStep = false;
    }
    _time._fixedAccumulator = std::max(0.0, _time._fixedAccumulator);
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame(kHeadlessFrameTime);
}

void World::Pause() {
    if (_paused) return;
    // Set before the broadcast, so a listener that calls Pause again changes nothing.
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
    // Lets an explicit shutdown be followed by the destructor's without a second teardown.
    if (_shutDown) return;
    _shutDown = true;
    _container.DisposeAll();
    _scene.DestroyAll();
    _tweens.KillAll();
}

}  // namespace plunge
