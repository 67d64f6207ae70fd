#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace plunge {

// A pressable element. A finger that goes down and comes up over it (its own raycast targets or
// its children's, topmost under the finger) clicks it, if it is interactable, active and enabled
// at the release. Clicks are delivered in the finger step by UiSystem. A copy starts with no
// listeners: whoever instantiates it binds its own.
class Button : public Component {
public:
    Button() = default;
    Button(const Button& other) : Component(other), _interactable(other._interactable) {}

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Listeners run in the order added; one added during a click waits for the next.
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    // Runs the listeners, as a finger's click does, whatever the state of the button.
    void Click();

private:
    std::vector<std::function<void()>> _listeners;
    bool _interactable = true;
};

}  // namespace plunge
