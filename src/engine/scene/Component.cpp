/*
 * Forwards a component's requests to the Scene of its GameObject, which calls the hooks and holds
 * the routines, so a component must be attached before it uses them.
 */
#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace plunge {

// Only the cloner and enabled flag are carried over; owner, hook bits and lifecycle flags start at
// their defaults, so the copy wakes and starts as new.
Component::Component(const Component& other)
    : Object(other), _cloner(other._cloner), _enabled(other._enabled) {}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Scene& Component::GetScene() const { return _gameObject->GetScene(); }

World& Component::GetWorld() const { return GetScene().GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GetScene().RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !_gameObject->ActiveInHierarchy()) return {};
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOf(*this); }

}  // namespace plunge
