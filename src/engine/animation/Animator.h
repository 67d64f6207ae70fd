#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ComponentRoster.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace plunge {

// Plays an AnimatorController on its object: per layer a current state and its time, the
// controller's parameters, and each state's pose written to the local transforms of the objects
// its tracks name. Advanced by AnimatorSystem in the animation step with the scaled frame time;
// a disabled animator (or one on an inactive object) is frozen where it is and writes nothing.
// Asking for a parameter or state the controller lacks throws std::invalid_argument.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other) = default;
    ~Animator() override;

    // Multiplies the time every layer advances by.
    float speed = 1.0f;

    // Starts over: parameters at their defaults, each layer at the start of its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Stays set until a transition that tests it fires (which consumes it) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Switches `layer` to `state` from its start, at once: the state information reads it with
    // normalized time 0 right away. Transitions are tried again from the next step.
    void Play(std::string_view state, int layer = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    // One animation step of `deltaTime` scaled seconds: per layer, at most one transition (tried
    // before the time moves, so a state entered this step starts at 0), then the time moves and
    // the poses are written. A zero step changes nothing.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct LayerPlay {
        int state = 0;
        float time = 0.0f;  // seconds played in the current state
    };

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    const AnimatorController::State& CurrentState(int layer) const;
    void TakeTransition(int layer);
    bool Holds(const AnimatorController::Transition& transition, int layer) const;
    void Enter(LayerPlay& play, const AnimatorController::Transition& transition);
    void WritePoses();
    void Bind();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _values;  // per parameter; a trigger is 1 while set
    std::vector<LayerPlay> _layers;
    std::vector<Handle<GameObject>> _bound;  // per binding path of the controller
    bool _bindingsStale = true;
    std::weak_ptr<ComponentRoster<Animator>> _roster;
};

}  // namespace plunge
