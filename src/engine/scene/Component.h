#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>

namespace plunge {

class GameObject;
class Transform;
class Scene;
class World;
class Resolver;
class CloneMap;

// Per-frame hooks that a component may implement. The base versions clear their bit the
// first time they run, so the scene stops calling hooks that a component does not override.
enum HookBits : std::uint8_t {
    kHookUpdate = 1 << 0,
    kHookLateUpdate = 1 << 1,
    kHookFixedUpdate = 1 << 2,
    kAllFrameHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
};

// Behaviour attached to a GameObject. Hooks run on the main thread in the frame order of World:
// Awake once at creation (after injection), OnEnable/OnDisable on changes of the enabled flag or
// of active-in-hierarchy, Start once before the first Update, OnDestroy when destroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Runs `routine` on this component until its first wait; it is dropped when this object is
    // deactivated or destroyed. Returns an empty handle (and runs nothing) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Called by the container before Awake; resolve collaborators here.
    virtual void Inject(Resolver& resolver) { (void)resolver; }
    // Called on a fresh copy made by Instantiate: point references into the copied tree.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { _hooks &= ~kHookUpdate; }
    virtual void LateUpdate() { _hooks &= ~kHookLateUpdate; }
    virtual void FixedUpdate() { _hooks &= ~kHookFixedUpdate; }
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _startQueued = false;
    std::uint8_t _hooks = kAllFrameHooks;
    std::uint64_t _listedIn = 0;  // the scene's phase-list rebuild that last listed it
};

}  // namespace plunge
