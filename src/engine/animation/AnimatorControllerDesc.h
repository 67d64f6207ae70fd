#pragma once

#include "engine/animation/AnimatorConditionMode.h"
#include "engine/animation/AnimatorParameterType.h"
#include "engine/animation/PoseTrack.h"

#include <optional>
#include <string>
#include <vector>

namespace plunge {

// Plain data describing an animation controller, as a designer writes it (see
// AnimatorControllerJson for the file form). AnimatorController checks and compiles it.

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // integers only
};

struct AnimatorStateDesc {
    std::string name;
    float length = 1.0f;  // seconds of one pass; normalized time 1 is its end
    bool loop = false;
    float speed = 1.0f;
    std::vector<PoseTrack> tracks;
};

struct AnimatorConditionDesc {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;  // integer modes only
};

// A switch from `from` (empty: from any state) to `to` once every condition holds and, when
// given, the state's normalized time has reached `exitTime`. Switches are immediate.
struct AnimatorTransitionDesc {
    std::string from;
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;
    std::optional<float> exitTime;
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorLayerDesc {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
};

struct AnimatorControllerDesc {
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorLayerDesc> layers;
};

}  // namespace plunge
