#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plunge {

class World;
class RoutineScheduler;
class Resolver;
class Prefab;

// Maps the objects and components of a source tree to those of its fresh copy.
class CloneMap {
public:
    void Add(const void* source, void* copy) { _map[source] = copy; }
    // The copy of `source` if it lies in the copied tree, else `source` itself.
    template <typename T>
    T* Map(T* source) const {
        auto it = _map.find(source);
        return it == _map.end() ? source : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> _map;  // objects, components and transforms
};

// The tree of GameObjects and their life: creation, waking, activation, destruction, and the
// per-frame hook phases that World calls in its frame order. Sibling order is scene order.
class Scene {
public:
    // `world` is only handed on to components (GetWorld); the scene stops routines on `routines`.
    Scene(World& world, RoutineScheduler& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& GetWorld() const { return *_world; }

    // A new, active object under `parent` (null: top level).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A top-level copy of `source` with its components copied; `injector`, when given, injects
    // every copied component before any of them wakes.
    GameObject& Instantiate(const GameObject& source, Resolver* injector = nullptr);
    // Instantiate in two halves, for pools that copy ahead of time: Copy makes the copy, kept out
    // of the scene (no hooks, not found); Place puts it at the top level as Instantiate would.
    std::unique_ptr<GameObject> Copy(const GameObject& source);
    GameObject& Place(std::unique_ptr<GameObject> copy, const GameObject& source, Resolver* injector = nullptr);
    // Room in the scene's lists for `objects` more objects (copies and their parts) holding
    // `components`, so placing them allocates nothing.
    void Reserve(std::size_t objects, std::size_t components);
    // Adds the objects and components of the tree under `object`, itself included.
    static void CountTree(const GameObject& object, std::size_t& objects, std::size_t& components);
    // Takes effect for the game at once; memory is freed at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // A live object by path of names from the top level ("Stage/Board").
    GameObject* Find(std::string_view path) const;
    // Every live component of type T in scene order.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = true) const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            if (root->IsDestroyed()) continue;
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    // A template object tree that never runs hooks, for prefabs.
    std::unique_ptr<GameObject> CreateTemplate(std::string name);

    // Wakes every object already built (Awake, OnEnable in scene order). Before this, objects
    // can be built and injected without any hook running.
    void Boot();
    bool IsLive() const { return _live; }

    // Frame phases, in World's order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    // Destroys every object (OnDisable, OnDestroy) and frees them.
    void DestroyAll();

    // The scene's clock of local moves (Transform::LocalMoveStamp): per scene, so worlds on
    // other threads never share it.
    std::uint64_t NextLocalMoveStamp() { return ++_localMoves; }

    // Called when a GameObject's layer changes (physics listens).
    std::function<void(GameObject&)> onLayerChanged;

private:
    friend class GameObject;
    friend class Component;

    RoutineScheduler& Routines() const { return *_routines; }
    void OnComponentAdded(Component& component);
    void RefreshActive(GameObject& object);
    void RefreshEnabled(Component& component);
    void NotifyLayerChanged(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

    void CollectActivityChanges(GameObject& object, std::vector<GameObject*>& changed);
    void WakeComponent(Component& component);
    void SleepComponent(Component& component);
    void WakeObject(GameObject& object);
    void SleepObject(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& subtree);
    std::unique_ptr<GameObject> CloneTree(const GameObject& source, CloneMap& map);
    void InjectTree(GameObject& object, Resolver& injector);
    // Destroyed, or on an object that goes with a destroyed ancestor at the end of the frame.
    static bool IsFreedByFlush(const Component& component);
    void RebuildPhaseLists();
    void CollectPhases(GameObject& object);
    template <typename Hook>
    void RunPhase(std::vector<Component*>& list, std::uint8_t bit, Hook hook);

    World* _world;
    RoutineScheduler* _routines;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _updateList;
    std::vector<Component*> _lateUpdateList;
    std::vector<Component*> _fixedUpdateList;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    std::vector<GameObject*> _activityChanges;  // RefreshActive's stack
    std::vector<GameObject*> _destroying;       // Destroy's stack
    std::vector<Component*> _flushComponents;   // FlushDestroyed's buffers
    std::vector<GameObject*> _flushObjects;
    std::vector<GameObject*> _topmost;
    bool _phaseListsDirty = true;
    std::uint64_t _listGeneration = 0;       // which rebuild the lists are from
    bool _inPhase = false;                   // a hook phase is running
    std::vector<Component*> _wokenInPhase;   // started components switched on during it
    bool _live = false;
    std::uint64_t _localMoves = 0;
};

}  // namespace plunge
