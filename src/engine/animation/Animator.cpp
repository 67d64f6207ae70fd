/*
 * Plays a compiled controller by index. SetController lays out the parameter values and layer
 * states in the controller's own order, and the other methods rely on that match. Each Advance
 * tries one transition per layer, moves that layer's time, and after all layers writes the poses.
 * Objects are looked up by path only when the bindings are stale, just before a pose is written.
 * Enabling and disabling join and leave the world's roster.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

// If looks only at set or not set and ignores the threshold. Greater and Less are strict: with
// threshold 3, the value 3 meets neither.
bool ConditionHolds(const AnimatorController::Condition& condition, int value) {
    switch (condition.mode) {
        case AnimatorConditionMode::If: return value != 0;
        case AnimatorConditionMode::Equals: return value == condition.threshold;
        case AnimatorConditionMode::NotEquals: return value != condition.threshold;
        case AnimatorConditionMode::Greater: return value > condition.threshold;
        case AnimatorConditionMode::Less: return value < condition.threshold;
    }
    return false;
}

// A looping state reaches an exit time below 1 in every pass; otherwise once.
bool ExitTimeReached(const AnimatorController::State& state, float normalizedTime, float exitTime) {
    // With exit time 0.75, a looping state at 2.8 passes has fraction 0.8 and may leave, while at
    // 2.1 the fraction is 0.1 and it may not. An exit time of 1.5 is compared with the total
    // instead, as a fraction never gets that far.
    if (state.loop && exitTime < 1.0f) return normalizedTime - std::floor(normalizedTime) >= exitTime;
    return normalizedTime >= exitTime;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() {
    // Covers an animator destroyed while still enabled. The weak pointer yields nothing once the
    // roster is gone or OnDisable has reset it.
    if (auto roster = _roster.lock()) roster->Leave(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    _layers.clear();
    _bound.clear();
    // Track bindings index the new controller's path list, so handles found for the old one would
    // point at the wrong objects.
    _bindingsStale = true;
    if (!_controller) return;
    for (const AnimatorParameterDesc& parameter : _controller->Parameters()) {
        // Triggers start unset, whatever default their description carries.
        _values.push_back(parameter.type == AnimatorParameterType::Int ? parameter.defaultValue : 0);
    }
    for (const AnimatorController::Layer& layer : _controller->Layers()) _layers.push_back(LayerPlay{layer.defaultState, 0.0f});
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = _controller ? _controller->ParameterIndex(name) : -1;
    // A name of the wrong type is refused like an unknown one, so SetInteger cannot set a trigger.
    // The index test comes first because without a controller there is no list to look in.
    if (index < 0 || _controller->Parameters()[index].type != type) {
        const char* kind = type == AnimatorParameterType::Int ? "integer" : "trigger";
        throw std::invalid_argument("animator has no " + std::string(kind) + " parameter '" + std::string(name) + "'");
    }
    return index;
}

void Animator::SetInteger(std::string_view name, int value) { _values[Parameter(name, AnimatorParameterType::Int)] = value; }

int Animator::GetInteger(std::string_view name) const { return _values[Parameter(name, AnimatorParameterType::Int)]; }

void Animator::SetTrigger(std::string_view name) { _values[Parameter(name, AnimatorParameterType::Trigger)] = 1; }

void Animator::ResetTrigger(std::string_view name) { _values[Parameter(name, AnimatorParameterType::Trigger)] = 0; }

bool Animator::IsTriggerSet(std::string_view name) const {
    return _values[Parameter(name, AnimatorParameterType::Trigger)] != 0;
}

void Animator::Play(std::string_view state, int layer) {
    // StateIndex also returns -1 for a layer out of range, which makes the same check cover the
    // indexing of _layers below.
    const int index = _controller ? _controller->StateIndex(layer, state) : -1;
    if (index < 0) {
        throw std::invalid_argument("animator has no state '" + std::string(state) + "' on layer " + std::to_string(layer));
    }
    _layers[layer] = LayerPlay{index, 0.0f};
}

// Needs a controller and a valid layer; callers check both beforehand.
const AnimatorController::State& Animator::CurrentState(int layer) const {
    return _controller->Layers()[layer].states[_layers[layer].state];
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return {};
    const AnimatorController::State& state = CurrentState(layer);
    // Normalized time is not wrapped: a looping state of length 2 that has played 5 seconds
    // reports 2.5.
    return AnimatorStateInfo{state.name, state.nameHash, _layers[layer].time / state.length, state.length, state.loop};
}

void Animator::Advance(float deltaTime) {
    if (!_controller || deltaTime <= 0.0f) return;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        TakeTransition(layer);
        // The state is looked up again after the transition, so a newly entered state moves at its
        // own speed. A step of 0.02 with animator speed 2 and state speed 0.5 adds 0.02. At
        // animator speed 0 time stands still, yet transitions are still tried and poses written.
        _layers[layer].time += deltaTime * speed * CurrentState(layer).speed;
    }
    WritePoses();
}

void Animator::TakeTransition(int layer) {
    LayerPlay& play = _layers[layer];
    for (const AnimatorController::Transition& transition : _controller->Layers()[layer].anyState) {
        // Without this skip, a condition that stays true would restart the target state on every
        // step.
        if (!transition.canTransitionToSelf && transition.to == play.state) continue;
        if (Holds(transition, layer)) return Enter(play, transition);
    }
    for (const AnimatorController::Transition& transition : CurrentState(layer).transitions) {
        if (Holds(transition, layer)) return Enter(play, transition);
    }
}

// Conditions are joined by "and", and an exit time must be reached as well. With no conditions the
// exit time alone decides.
bool Animator::Holds(const AnimatorController::Transition& transition, int layer) const {
    if (transition.hasExitTime) {
        const AnimatorController::State& state = CurrentState(layer);
        if (!ExitTimeReached(state, _layers[layer].time / state.length, transition.exitTime)) return false;
    }
    for (const AnimatorController::Condition& condition : transition.conditions) {
        if (!ConditionHolds(condition, _values[condition.parameter])) return false;
    }
    return true;
}

void Animator::Enter(LayerPlay& play, const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        // Only triggers are consumed; integers keep their value. Parameters are shared by all
        // layers, so a trigger used up by layer 0 is already unset when layer 1 is tried in the
        // same step.
        if (condition.mode == AnimatorConditionMode::If) _values[condition.parameter] = 0;
    }
    play = LayerPlay{transition.to, 0.0f};
}

void Animator::WritePoses() {
    if (_bindingsStale) Bind();
    // Later layers write over earlier ones.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const AnimatorController::State& state = CurrentState(layer);
        const float played = _layers[layer].time;
        // With length 2 and 5 seconds played, a looping state samples at 1 and a non-looping one
        // holds its end at 2.
        const float time = state.loop ? std::fmod(played, state.length) : std::min(played, state.length);
        for (const AnimatorController::Track& track : state.tracks) {
            GameObject* target = _bound[track.binding].Get();
            if (target == nullptr) continue;
            Transform& transform = target->GetTransform();
            // A channel without keys is left alone, so an earlier layer or other code can own it.
            if (!track.pose.position.empty()) transform.SetLocalPosition(track.pose.SamplePosition(time));
            if (!track.pose.rotation.empty()) transform.SetLocalRotation(track.pose.SampleRotation(time));
            if (!track.pose.scale.empty()) transform.SetLocalScale(track.pose.SampleScale(time));
        }
    }
}

// A path that names no object leaves its tracks idle.
void Animator::Bind() {
    // Paths are searched once: one that is not found stays idle until SetController or
    // RemapReferences marks the bindings stale again.
    _bindingsStale = false;
    // Clearing keeps the capacity, which is what makes the reserve in RemapReferences useful.
    _bound.clear();
    for (const std::string& path : _controller->BindingPaths()) {
        Transform* transform = path.empty() ? &GetTransform() : GetTransform().Find(path);
        // An empty handle is stored for a missing path too, because each position must match the
        // track's binding index.
        _bound.push_back(transform ? transform->GetGameObject().GetHandle() : Handle<GameObject>());
    }
}

void Animator::OnEnable() {
    _roster = AnimatorSystem::RosterOf(GetWorld());
    if (auto roster = _roster.lock()) roster->Join(*this);
}

void Animator::OnDisable() {
    if (auto roster = _roster.lock()) roster->Leave(*this);
    // Dropped so that the destructor does not leave the roster a second time.
    _roster.reset();
}

void Animator::RemapReferences(const CloneMap& map) {
    (void)map;
    _bindingsStale = true;  // the copy animates its own children
    // Copies are made ahead of play (pools, lobby entry): room for the bindings now, so the
    // first pose in play binds without allocating.
    if (_controller) _bound.reserve(_controller->BindingPaths().size());
}

}  // namespace plunge
