#pragma once

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/di/Container.h"
#include "engine/input/FingerSource.h"
#include "engine/math/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"
#include "engine/tween/TweenEngine.h"

#include <cstdint>
#include <vector>

namespace plunge {

class ElementLocator;
class WorldSystem;

// One running game: its scene and container, game time, routines, tweens, fingers, random
// numbers, screen and trace, driven frame by frame in this order:
//   1 platform events are queued (by the caller, before Frame);
//   2 fixed steps while the scaled-time accumulator holds one: FixedUpdate, then systems;
//   3 finger events are delivered;  4 Update;  5 routines and timers resume;
//   6 animators (systems) and tweens advance;  7 LateUpdate;  8 deferred destroys.
// Start runs before the fixed steps and again before Update for components woken meanwhile.
class World {
public:
    // 1/60 s.
    static constexpr Ticks kHeadlessFrameTicks = 20;
    static constexpr double kHeadlessFrameTime = Time::SecondsOf(kHeadlessFrameTicks);

    explicit World(std::uint32_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& GetScene() { return _scene; }
    Container& GetContainer() { return _container; }
    Time& GetTime() { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    TweenEngine& Tweens() { return _tweens; }
    FingerSource& Fingers() { return _fingers; }
    Random& GetRandom() { return _random; }
    Screen& GetScreen() { return _screen; }
    Application& GetApplication() { return _application; }
    Trace& GetTrace() { return _trace; }

    void AddSystem(WorldSystem& system) { _systems.push_back(&system); }
    const ElementLocator* Elements() const { return _elements; }
    void SetElements(const ElementLocator* elements) { _elements = elements; }

    // Scene start: resolve every binding, inject every scene component, wake the scene
    // (Awake, OnEnable), then Initialize every initialisable; all before the first Start.
    void Boot();
    bool Booted() const { return _booted; }

    // One frame of `unscaledDeltaTime` seconds (a real clock's), rounded to whole ticks with the
    // remainder carried. While paused only the frame counter moves.
    void Frame(double unscaledDeltaTime);
    // One frame of exactly `unscaledTicks`.
    void FrameTicks(Ticks unscaledTicks);
    // `frames` frames of 1/60 s.
    void Step(int frames = 1);
    // Before the first frame: the clocks read as though `frames` frames of 1/60 s had been played
    // at time scale 1, so tests can start an attempt hours into a session without playing them.
    void StartClocksAfter(long long frames);

    // The application going to the background and back: OnApplicationPause(true/false).
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }

    // Dispose every disposable, then destroy every object. Also done by the destructor.
    void Shutdown();

private:
    void RunFixedSteps();
    void Stamp();

    // Declared first, destroyed last: the scene's teardown still stops routines and tweens.
    Trace _trace;
    Time _time;
    Random _random;
    Screen _screen;
    Application _application;
    FingerSource _fingers;
    RoutineScheduler _routines;
    TweenEngine _tweens;
    Container _container;
    Scene _scene;
    std::vector<WorldSystem*> _systems;
    const ElementLocator* _elements = nullptr;
    bool _booted = false;
    bool _paused = false;
    bool _shutDown = false;
};

}  // namespace plunge
