#pragma once

#include "engine/animation/AnimatorControllerDesc.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// A controller description that does not hold together; the message names the field path.
class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A checked, compiled animation controller: names resolved to indices, ready to be shared by
// every Animator that plays it. Immutable once built.
class AnimatorController {
public:
    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        int threshold = 0;
    };
    struct Transition {
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        bool canTransitionToSelf = true;
    };
    struct Track {
        int binding = 0;  // index into BindingPaths()
        PoseTrack pose;
    };
    struct State {
        std::string name;
        std::uint32_t nameHash = 0;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        std::vector<Track> tracks;
        std::vector<Transition> transitions;  // in the order written
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;  // tried before the current state's own
    };

    // Throws AnimatorControllerError naming the field (`layers[0].transitions[2].to`).
    explicit AnimatorController(const AnimatorControllerDesc& desc);

    const std::vector<AnimatorParameterDesc>& Parameters() const { return _parameters; }
    const std::vector<Layer>& Layers() const { return _layers; }
    // The distinct object paths that some track animates.
    const std::vector<std::string>& BindingPaths() const { return _bindingPaths; }

    // -1 when there is none.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;

private:
    void AddParameters(const AnimatorControllerDesc& desc);
    Layer CompileLayer(const AnimatorLayerDesc& desc, const std::string& path);
    State CompileState(const AnimatorStateDesc& desc, const std::string& path);
    Transition CompileTransition(const Layer& layer, const AnimatorTransitionDesc& desc, const std::string& path) const;
    int BindingIndex(const std::string& path);

    std::vector<AnimatorParameterDesc> _parameters;
    std::vector<Layer> _layers;
    std::vector<std::string> _bindingPaths;
};

}  // namespace plunge
