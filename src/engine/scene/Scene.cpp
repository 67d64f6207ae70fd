/*
 * Owns the object tree through its roots and takes components through waking, starting, frame
 * hooks, sleeping and destruction. An activity change settles the flags of a subtree before it
 * calls hooks, and those hooks may call back into the scene, so the working lists are shared
 * stacks or are read by index. Until Boot sets _live, only flags change and nothing wakes. Woken
 * components wait in _pendingStarts for RunStarts, and the phases pass over those not yet started.
 * Destroy marks and notifies at once, while FlushDestroyed frees memory later, which keeps listed
 * pointers valid during a phase.
 */
#include "engine/scene/Scene.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Resolver.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace plunge {

Scene::Scene(World& world, RoutineScheduler& routines) : _world(&world), _routines(&routines) {}

// Destroying here lets the last hooks run while the scene's members still exist. It also stops
// routines, so the scheduler must outlive the scene.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    if (parent) {
        created._parent = &parent->GetGameObject();
        created._parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    // The object is linked first because its active flag is derived from its parent.
    RefreshActive(created);
    _phaseListsDirty = true;
    return created;
}

std::unique_ptr<GameObject> Scene::CreateTemplate(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    object->_template = true;
    return object;
}

// Copies depth-first and records each original with its copy in `map`. The template mark is not
// carried over, so a copy of a prefab root can become active.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& source, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(*this, source.name);
    map.Add(&source, copy.get());
    map.Add(&source.GetTransform(), &copy->GetTransform());
    copy->_layer = source._layer;
    copy->_activeSelf = source._activeSelf;
    Transform& t = copy->GetTransform();
    t.SetLocalPosition(source.GetTransform().LocalPosition());
    t.SetLocalRotation(source.GetTransform().LocalRotation());
    t.SetLocalScale(source.GetTransform().LocalScale());
    for (const auto& component : source._components) {
        if (component->IsDestroyed()) continue;
        if (!component->_cloner) {
            const Component& original = *component;
            throw std::logic_error(std::string("component cannot be copied: ") + typeid(original).name());
        }
        std::unique_ptr<Component> cloned = component->_cloner(*component);
        // Linked directly instead of through Attach, which would mark the phase lists dirty for a
        // tree that is not in the scene yet.
        cloned->_gameObject = copy.get();
        map.Add(component.get(), cloned.get());
        copy->_components.push_back(std::move(cloned));
    }
    for (const auto& child : source._children) {
        if (child->IsDestroyed()) continue;
        auto childCopy = CloneTree(*child, map);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& source, Resolver* injector) {
    return Place(Copy(source), source, injector);
}

// References are remapped only after the whole tree is cloned, since a component may point to an
// object or component copied after it. Inactive ones are included because no copied object is
// active in the hierarchy yet.
std::unique_ptr<GameObject> Scene::Copy(const GameObject& source) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = CloneTree(source, map);
    std::vector<Component*> copied;
    for (Component* c : copy->GetComponentsInChildren<Component>(true)) copied.push_back(c);
    for (Component* c : copied) c->RemapReferences(map);
    return copy;
}

GameObject& Scene::Place(std::unique_ptr<GameObject> copy, const GameObject& source, Resolver* injector) {
    // The copy becomes a root, so the source's world pose is written as its local pose. This
    // replaces the local values CloneTree copied, which would be wrong for a source that has a
    // parent.
    copy->GetTransform().SetLocalPosition(source.GetTransform().Position());
    copy->GetTransform().SetLocalRotation(source.GetTransform().Rotation());
    copy->GetTransform().SetLocalScale(source.GetTransform().LossyScale());
    // Injection must precede RefreshActive below, which may run Awake.
    if (injector) InjectTree(*copy, *injector);
    GameObject& result = *copy;
    // In the roots before any hook runs, so a hook that reparents the new object finds it where
    // Detach looks.
    _roots.push_back(std::move(copy));
    _phaseListsDirty = true;
    RefreshActive(result);
    return result;
}

// In scene order, as GetComponentsInChildren lists them, without building the list.
void Scene::InjectTree(GameObject& object, Resolver& injector) {
    for (const auto& component : object._components) {
        if (!component->IsDestroyed()) injector.InjectInto(*component);
    }
    for (const auto& child : object._children) {
        if (!child->IsDestroyed()) InjectTree(*child, injector);
    }
}

// With 40 objects in the tree and 10 to come, each object list gets room for 50, while _roots gets
// room for its present size plus 10.
void Scene::Reserve(std::size_t objects, std::size_t components) {
    // The lists are rebuilt from the whole tree, so they need room for all of it.
    std::size_t allObjects = objects;
    std::size_t allComponents = components;
    for (const auto& root : _roots) CountTree(*root, allObjects, allComponents);
    _roots.reserve(_roots.size() + objects);
    for (auto* list : {&_destroyedObjects, &_flushObjects, &_topmost, &_activityChanges, &_destroying}) {
        list->reserve(allObjects);
    }
    for (auto* list : {&_pendingStarts, &_updateList, &_lateUpdateList, &_fixedUpdateList, &_wokenInPhase,
             &_destroyedComponents, &_flushComponents}) {
        list->reserve(allComponents);
    }
}

// Adds to the counters without resetting them, so callers can sum several trees. Destroyed objects
// that are not yet freed count too.
void Scene::CountTree(const GameObject& object, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += object._components.size();
    for (const auto& child : object._children) CountTree(*child, objects, components);
}

void Scene::OnComponentAdded(Component& component) {
    _phaseListsDirty = true;
    // Before Boot the component is only stored; Boot wakes it later.
    if (_live && component._gameObject->_activeInHierarchy) WakeComponent(component);
}

// Lists parents before children. An unchanged object ends the descent, because its children's
// flags depend on it: switching off an object under an inactive parent goes from false to false,
// and its subtree is not visited.
void Scene::CollectActivityChanges(GameObject& object, std::vector<GameObject*>& changed) {
    const bool before = object._activeInHierarchy;
    object.UpdateActiveInHierarchy();
    if (before == object._activeInHierarchy) return;
    changed.push_back(&object);
    for (const auto& child : object._children) CollectActivityChanges(*child, changed);
}

void Scene::RefreshActive(GameObject& object) {
    // Flags first for the whole subtree, then hooks, so a hook sees the final states. The list
    // is a stack shared with the calls the hooks make, read by index.
    const std::size_t from = _activityChanges.size();
    CollectActivityChanges(object, _activityChanges);
    // Fixes this call's range. If it holds entries 0 to 2, a SetActive made by a hook works from
    // entry 3 on and cuts the list back to 3 when it is done.
    const std::size_t to = _activityChanges.size();
    if (to != from) _phaseListsDirty = true;
    for (std::size_t i = from; _live && i < to; ++i) {
        GameObject* o = _activityChanges[i];
        if (o->IsDestroyed()) continue;
        // The flag is read now, since an earlier hook in this loop may have switched the object
        // again.
        if (o->_activeInHierarchy) {
            WakeObject(*o);
        } else {
            SleepObject(*o);
        }
    }
    _activityChanges.resize(from);
}

void Scene::RefreshEnabled(Component& component) {
    if (!_live || component.IsDestroyed()) return;
    // Under an inactive object only the flag changes; the hooks follow when the object becomes
    // active.
    if (!component._gameObject->_activeInHierarchy) return;
    if (component._enabled) {
        WakeComponent(component);
    } else {
        // Unlike SleepObject, this leaves the component's routines running.
        SleepComponent(component);
    }
}

void Scene::WakeObject(GameObject& object) {
    // Awake or OnEnable may add components and so move the vector's storage; an index survives
    // that where an iterator would not.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        // A hook of an earlier component may have switched the object off, and the rest must then
        // stay asleep.
        if (!object._activeInHierarchy) return;
        WakeComponent(*object._components[i]);
    }
}

void Scene::SleepObject(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        Routines().StopAllOf(component);
        SleepComponent(component);
    }
}

// Each step has its own flag, so waking a component twice repeats neither Awake nor OnEnable.
// Awake runs once even on a disabled component; OnEnable waits for the enabled flag.
void Scene::WakeComponent(Component& component) {
    if (component.IsDestroyed()) return;
    if (!component._awoken) {
        // Set before the call, so an Awake that toggles the component or its object does not run
        // Awake again.
        component._awoken = true;
        component.Awake();
        // Awake may have disabled, deactivated or destroyed the component.
        if (!component.IsActiveAndEnabled()) return;
    }
    if (component._enabled && !component._enabledCalled) {
        // Set before OnEnable, so a component that disables itself there still gets its matching
        // OnDisable.
        component._enabledCalled = true;
        component.OnEnable();
    }
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _pendingStarts.push_back(&component);
    }
    // Catches a started component that the current lists lack, such as one on an object activated
    // during this phase. One stamped with the current generation is left to the lists, or it could
    // get the hook twice.
    if (_inPhase && component._started && component._listedIn != _listGeneration) _wokenInPhase.push_back(&component);
}

void Scene::SleepComponent(Component& component) {
    // Pairs each OnDisable with an earlier OnEnable: a component already disabled gets no second
    // OnDisable when it is destroyed.
    if (!component._enabledCalled) return;
    component._enabledCalled = false;
    component.OnDisable();
}

void Scene::NotifyLayerChanged(GameObject& object) {
    if (onLayerChanged) onLayerChanged(object);
}

// Hands ownership to the caller and keeps the order of the remaining siblings. The object's
// _parent is left as it was, so a caller that keeps the object must set it.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto& siblings = object._parent ? object._parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) throw std::logic_error("object is not in its parent's children");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    _phaseListsDirty = true;
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->_parent = nullptr;
    _roots.push_back(std::move(object));
    _phaseListsDirty = true;
}

// For "A/B/C" the head "A" is matched against the roots and "B/C" is searched below the match. If
// that fails, the next root of the same name is tried. Inactive roots are found too.
GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->IsDestroyed() || root->name != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
}

// Lists parents before children and leaves out destroyed children with all that is below them.
void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& subtree) {
    subtree.push_back(&object);
    for (const auto& child : object._children) {
        if (!child->IsDestroyed()) CollectSubtree(*child, subtree);
    }
}

// Works in two passes: the first marks the whole subtree and runs OnDisable, the second runs
// OnDestroy and ends subscriptions. An OnDestroy therefore finds every object of the subtree
// already destroyed.
void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    // A stack shared with the destroys that the hooks below make, read by index.
    const std::size_t from = _destroying.size();
    CollectSubtree(object, _destroying);
    const std::size_t to = _destroying.size();
    // Gone for the game at once: no more hooks, routines or lookups.
    for (std::size_t i = from; i < to; ++i) {
        GameObject* o = _destroying[i];
        // Read before the flag is cleared below, as it decides whether OnDisable may be due.
        const bool wasActive = o->_activeInHierarchy;
        o->MarkDestroyed();
        o->_activeInHierarchy = false;
        for (const auto& component : o->_components) {
            if (component->IsDestroyed()) continue;
            Routines().StopAllOf(*component);
            component->MarkDestroyed();
            if (_live && wasActive) SleepComponent(*component);
        }
    }
    for (std::size_t i = from; i < to; ++i) {
        GameObject* o = _destroying[i];
        for (const auto& component : o->_components) {
            if (component->_awoken) component->OnDestroy();
        }
        // Ended here because the destructor, which also does it, runs only when the memory is
        // freed.
        o->DisposeSubscriptions();
    }
    _destroying.resize(from);
    // Only the top of the subtree is queued, since it owns the rest.
    _destroyedObjects.push_back(&object);
    _phaseListsDirty = true;
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    Routines().StopAllOf(component);
    component.MarkDestroyed();
    // Needs no check of the hierarchy: SleepComponent acts only if OnEnable ran without an
    // OnDisable since.
    if (_live) SleepComponent(component);
    if (component._awoken) component.OnDestroy();
    _destroyedComponents.push_back(&component);
    _phaseListsDirty = true;
}

bool Scene::IsFreedByFlush(const Component& component) {
    if (component.IsDestroyed()) return true;
    // A live object moved under a destroyed one goes with it.
    for (const GameObject* o = component._gameObject; o != nullptr; o = o->_parent) {
        if (o->IsDestroyed()) return true;
    }
    return false;
}

void Scene::FlushDestroyed() {
    if (_destroyedObjects.empty() && _destroyedComponents.empty()) return;
    // Woken after the frame's last Start pass and freed below: out of the queue first, or the
    // next frame's RunStarts reads freed memory.
    std::erase_if(_pendingStarts, [](const Component* component) { return IsFreedByFlush(*component); });
    // Components first: their objects may be freed below. The queues swap with kept buffers.
    _flushComponents.swap(_destroyedComponents);
    for (Component* component : _flushComponents) {
        GameObject& owner = *component->_gameObject;
        // The component goes with its owner, which is freed further down.
        if (owner.IsDestroyed()) continue;
        auto& list = owner._components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }),
                   list.end());
    }
    _flushComponents.clear();
    // Only the topmost destroyed objects are detached; their children go with them.
    _flushObjects.swap(_destroyedObjects);
    _topmost.clear();
    for (GameObject* o : _flushObjects) {
        // If child B was destroyed and then its parent A, both are queued but only A is kept here.
        // Detaching both, A first, would free B and then read it.
        if (o->_parent == nullptr || !o->_parent->IsDestroyed()) _topmost.push_back(o);
    }
    _flushObjects.clear();
    for (GameObject* o : _topmost) Detach(*o);  // the returned owner frees it
    _topmost.clear();
    _phaseListsDirty = true;
}

void Scene::Boot() {
    if (_live) return;
    // Set before any hook, so what an Awake adds or activates is woken at once by the usual calls.
    _live = true;
    std::vector<GameObject*> order;
    for (const auto& root : _roots) CollectActivityChanges(*root, order);
    for (const auto& root : _roots) {
        std::vector<GameObject*> all;
        CollectSubtree(*root, all);
        for (GameObject* o : all) {
            // Read for each object in turn, as an earlier hook may have switched it off or
            // destroyed it.
            if (o->_activeInHierarchy && !o->IsDestroyed()) WakeObject(*o);
        }
    }
}

void Scene::RunStarts() {
    // Components woken during these Starts are started in the same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* component = _pendingStarts[i];
        if (component->IsDestroyed()) continue;
        if (!component->IsActiveAndEnabled()) {
            // Off again before its Start: waking it queues it anew, so it is not rescanned each frame.
            component->_startQueued = false;
            continue;
        }
        // Both flags change before the call, so a Start that switches its component off and on
        // does not queue it again.
        component->_started = true;
        component->_startQueued = false;
        component->Start();
    }
    _pendingStarts.clear();
}

void Scene::CollectPhases(GameObject& object) {
    // Inactive subtrees run no hooks; activating one marks the lists for a rebuild, and what it
    // wakes during a phase still gets that phase (RunPhase).
    if (!object._activeInHierarchy) return;
    for (const auto& component : object._components) {
        if (component->IsDestroyed()) continue;
        // Stamped even when no hook bit is left, so WakeComponent sees that the rebuild reached
        // this component.
        component->_listedIn = _listGeneration;
        if (component->_hooks & kHookUpdate) _updateList.push_back(component.get());
        if (component->_hooks & kHookLateUpdate) _lateUpdateList.push_back(component.get());
        if (component->_hooks & kHookFixedUpdate) _fixedUpdateList.push_back(component.get());
    }
    for (const auto& child : object._children) {
        if (!child->IsDestroyed()) CollectPhases(*child);
    }
}

void Scene::RebuildPhaseLists() {
    // Many changes between two phases cost one rebuild, at the start of the next phase.
    if (!_phaseListsDirty) return;
    _phaseListsDirty = false;
    // A new number makes older stamps stale without visiting the components that dropped out of
    // the lists.
    ++_listGeneration;
    _updateList.clear();
    _lateUpdateList.clear();
    _fixedUpdateList.clear();
    for (const auto& root : _roots) {
        if (!root->IsDestroyed()) CollectPhases(*root);
    }
}

// Runs one hook over its list and then over _wokenInPhase. `bit` must be the flag that the base
// version of `hook` clears, as it tells whether a component still wants the call.
template <typename Hook>
void Scene::RunPhase(std::vector<Component*>& list, std::uint8_t bit, Hook hook) {
    RebuildPhaseLists();
    _inPhase = true;
    // The list is a snapshot: objects made during the phase join at the next rebuild, and
    // destroyed ones stay allocated until the end of the frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // A component can be listed before RunStarts has reached it; this keeps frame hooks from
        // running ahead of Start.
        if (!component->_started || !component->IsActiveAndEnabled()) continue;
        hook(*component);
        // The base version ran and cleared the bit, so the next rebuild leaves the component out
        // of this list.
        if (!(component->_hooks & bit)) _phaseListsDirty = true;
    }
    // Components switched back on during the phase are not listed until the next rebuild:
    // they get this phase's hook after the listed ones.
    for (std::size_t i = 0; i < _wokenInPhase.size(); ++i) {
        // The size is read again each round, as these hooks may wake further components while
        // _inPhase is still set.
        Component* component = _wokenInPhase[i];
        // _wokenInPhase is filled whatever hooks a component has, so the bit is tested here.
        if (!component->_started || !component->IsActiveAndEnabled() || !(component->_hooks & bit)) continue;
        hook(*component);
    }
    _wokenInPhase.clear();
    _inPhase = false;
}

void Scene::RunFixedUpdate() {
    RunPhase(_fixedUpdateList, kHookFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunPhase(_updateList, kHookUpdate, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunPhase(_lateUpdateList, kHookLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::BroadcastPause(bool paused) {
    for (Component* component : FindAll<Component>(false)) {
        // Tested just before each call, since an earlier handler may have switched off or
        // destroyed the component.
        if (component->_awoken && component->IsActiveAndEnabled()) component->OnApplicationPause(paused);
    }
}

void Scene::DestroyAll() {
    // Index loop: an OnDestroy may make new objects.
    for (std::size_t i = 0; i < _roots.size(); ++i) Destroy(*_roots[i]);
    FlushDestroyed();
}

}  // namespace plunge
