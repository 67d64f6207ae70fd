/*
 * Compiles a controller description into index-based data and checks it on the way. Parameters
 * come first, then each layer's states, and only then its transitions, because each step looks
 * names up in what the earlier ones built. Object paths from all layers are gathered into one list
 * that tracks refer to by index. The first problem found throws out of the constructor with the
 * path of the offending field, so a controller that exists has passed every check.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorStateInfo.h"

#include <algorithm>

namespace plunge {

namespace {

// Indexed("layers[0]", ".states", 2) gives "layers[0].states[2]"; the dot belongs to the field
// argument, so top-level names go without one.
std::string Indexed(const std::string& path, const char* field, std::size_t index) {
    return path + field + "[" + std::to_string(index) + "]";
}

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw AnimatorControllerError(path + ": " + problem);
}

template <typename Key>
void CheckKeys(const std::vector<Key>& keys, const std::string& path) {
    // Equal times are allowed, and lists of no or one key pass. For times 0, 0.5, 0.2 the error
    // names key 2, the later of the pair.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) Fail(Indexed(path, "", i) + ".time", "keys must be sorted by time");
    }
}

// Also serves as the duplicate check while a layer is being filled, since it sees just the states
// added so far.
int LayerStateIndex(const AnimatorController::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AnimatorController::AnimatorController(const AnimatorControllerDesc& desc) {
    // Must run before the layers are compiled: their conditions are resolved against _parameters.
    AddParameters(desc);
    if (desc.layers.empty()) Fail("layers", "a controller needs at least one layer");
    for (std::size_t i = 0; i < desc.layers.size(); ++i) {
        _layers.push_back(CompileLayer(desc.layers[i], Indexed("", "layers", i)));
    }
}

void AnimatorController::AddParameters(const AnimatorControllerDesc& desc) {
    for (std::size_t i = 0; i < desc.parameters.size(); ++i) {
        const AnimatorParameterDesc& parameter = desc.parameters[i];
        const std::string path = Indexed("", "parameters", i) + ".name";
        if (parameter.name.empty()) Fail(path, "a parameter needs a name");
        // Looks among the parameters already added, so the second of two equal names is the one
        // reported. The order kept here is the order of the Animator's values.
        if (ParameterIndex(parameter.name) >= 0) Fail(path, "parameter '" + parameter.name + "' is declared twice");
        _parameters.push_back(parameter);
    }
}

AnimatorController::Layer AnimatorController::CompileLayer(const AnimatorLayerDesc& desc, const std::string& path) {
    Layer layer;
    layer.name = desc.name;
    if (desc.states.empty()) Fail(path + ".states", "a layer needs at least one state");
    for (std::size_t i = 0; i < desc.states.size(); ++i) {
        const std::string statePath = Indexed(path, ".states", i);
        if (LayerStateIndex(layer, desc.states[i].name) >= 0) {
            Fail(statePath + ".name", "state '" + desc.states[i].name + "' is declared twice");
        }
        layer.states.push_back(CompileState(desc.states[i], statePath));
    }
    // An empty name leaves the index at 0, the first state, which exists because an empty layer
    // was refused above.
    if (!desc.defaultState.empty()) {
        layer.defaultState = LayerStateIndex(layer, desc.defaultState);
        if (layer.defaultState < 0) Fail(path + ".defaultState", "no state named '" + desc.defaultState + "'");
    }
    // Runs after all states are in place, so a transition may lead to a state declared later than
    // its source.
    for (std::size_t i = 0; i < desc.transitions.size(); ++i) {
        const AnimatorTransitionDesc& transition = desc.transitions[i];
        const std::string transitionPath = Indexed(path, ".transitions", i);
        Transition compiled = CompileTransition(layer, transition, transitionPath);
        // No source state means the transition can fire from any state of the layer.
        if (transition.from.empty()) {
            layer.anyState.push_back(std::move(compiled));
            continue;
        }
        const int from = LayerStateIndex(layer, transition.from);
        if (from < 0) Fail(transitionPath + ".from", "no state named '" + transition.from + "'");
        // The description's flag counts only for any-state transitions. One written on a state
        // itself may always lead back to it, which restarts it.
        compiled.canTransitionToSelf = true;
        layer.states[from].transitions.push_back(std::move(compiled));
    }
    return layer;
}

AnimatorController::State AnimatorController::CompileState(const AnimatorStateDesc& desc, const std::string& path) {
    if (desc.name.empty()) Fail(path + ".name", "a state needs a name");
    // Written as a negated comparison so that NaN is refused too; "length <= 0" would let it
    // through. The Animator divides by this length and takes remainders by it.
    if (!(desc.length > 0.0f)) Fail(path + ".length", "the length must be above 0 seconds");
    State state;
    state.name = desc.name;
    state.nameHash = AnimatorNameHash(desc.name);
    state.length = desc.length;
    state.loop = desc.loop;
    state.speed = desc.speed;
    for (std::size_t i = 0; i < desc.tracks.size(); ++i) {
        const PoseTrack& pose = desc.tracks[i];
        const std::string trackPath = Indexed(path, ".tracks", i);
        CheckKeys(pose.position, trackPath + ".position");
        CheckKeys(pose.rotation, trackPath + ".rotation");
        CheckKeys(pose.scale, trackPath + ".scale");
        state.tracks.push_back(Track{BindingIndex(pose.path), pose});
    }
    return state;
}

AnimatorController::Transition AnimatorController::CompileTransition(const Layer& layer,
                                                                      const AnimatorTransitionDesc& desc,
                                                                      const std::string& path) const {
    Transition transition;
    transition.to = LayerStateIndex(layer, desc.to);
    if (transition.to < 0) Fail(path + ".to", "no state named '" + desc.to + "'");
    transition.canTransitionToSelf = desc.canTransitionToSelf;
    if (desc.exitTime) {
        if (*desc.exitTime < 0.0f) Fail(path + ".exitTime", "the exit time must not be negative");
        // The flag keeps an exit time of 0, which is valid, apart from having none.
        transition.hasExitTime = true;
        transition.exitTime = *desc.exitTime;
    }
    // Without either, the transition would fire on every step.
    if (desc.conditions.empty() && !desc.exitTime) Fail(path, "a transition needs a condition or an exit time");
    for (std::size_t i = 0; i < desc.conditions.size(); ++i) {
        const AnimatorConditionDesc& condition = desc.conditions[i];
        const std::string conditionPath = Indexed(path, ".conditions", i);
        const int parameter = ParameterIndex(condition.parameter);
        if (parameter < 0) Fail(conditionPath + ".parameter", "no parameter named '" + condition.parameter + "'");
        const bool trigger = _parameters[parameter].type == AnimatorParameterType::Trigger;
        // Fails when exactly one side is true: a trigger with Greater, or an integer with If.
        if (trigger != (condition.mode == AnimatorConditionMode::If)) {
            Fail(conditionPath + ".mode", trigger ? "a trigger takes the mode If" : "an integer takes Equals, NotEquals, Greater or Less");
        }
        transition.conditions.push_back(Condition{parameter, condition.mode, condition.threshold});
    }
    return transition;
}

// Paths "Arm", "Leg", "Arm" yield 0, 1, 0. Entries are only appended, so indices already stored in
// tracks stay valid, and an Animator looks up each object once however many tracks move it.
int AnimatorController::BindingIndex(const std::string& path) {
    const auto found = std::find(_bindingPaths.begin(), _bindingPaths.end(), path);
    if (found != _bindingPaths.end()) return static_cast<int>(found - _bindingPaths.begin());
    _bindingPaths.push_back(path);
    return static_cast<int>(_bindingPaths.size()) - 1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateIndex(int layer, std::string_view name) const {
    // The layer is checked here because callers such as Animator::Play pass it on unchecked and
    // count on -1.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    return LayerStateIndex(_layers[layer], name);
}

}  // namespace plunge
