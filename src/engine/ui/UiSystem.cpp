/*
 * Finds the interface element drawn at a screen point and turns a finger's down and up into a
 * button click. Each raycast collects the shown root canvases again, sorts them front to back and
 * walks their objects in reverse draw order until a graphic accepts the point. A finger's down
 * stores the button under it as a handle, and its up clicks that button if the same one is hit
 * again.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "engine/world/World.h"

#include <algorithm>

namespace plunge {

UiSystem::UiSystem(World& world) : _world(world) {
    // The first touch of play must not grow the lists every touch reuses.
    _canvases.reserve(kCanvasesReserved);
    _presses.reserve(kFingersReserved);
    FingerSource& fingers = _world.Fingers();
    // This lambda and the two subscriptions capture this object, so the destructor has to remove
    // them while the World is still alive.
    fingers.SetHitTest([this](glm::vec2 point) { return IsOverInterface(point); });
    _downSubscription = fingers.onFingerDown.Subscribe([this](const Finger& f) { OnFingerDown(f); });
    _upSubscription = fingers.onFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });
    _world.SetElements(this);
}

UiSystem::~UiSystem() {
    _world.Fingers().SetHitTest(nullptr);
    _downSubscription.Dispose();
    _upSubscription.Dispose();
    if (_world.Elements() == this) _world.SetElements(nullptr);
}

void UiSystem::CollectCanvases() {
    _canvases.clear();
    // Last root first: among equal sorting orders the later canvas is drawn on top.
    const auto& roots = _world.GetScene().Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const auto& root = *it;
        if (root->IsDestroyed() || !root->ActiveInHierarchy()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        canvas->Refresh();
        _canvases.push_back(canvas);
    }
    // Insertion sort, highest order first: stable and free of allocation for a few canvases.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        // The strict comparison leaves equal orders as collected: orders 0, 5, 5 become 5, 5, 0,
        // with the two fives in the order they had.
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->SortingOrder() < _canvases[j]->SortingOrder(); --j) {
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
}

Graphic* UiSystem::RaycastInto(GameObject& object, glm::vec2 screenPoint) {
    // A destroyed or inactive object cuts off its whole subtree.
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return nullptr;
    // Reverse draw order: later children first, then the object under them.
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* hit = RaycastInto(**it, screenPoint)) return hit;
    }
    const auto& components = object.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        if (graphic != nullptr && graphic->Raycast(screenPoint)) return graphic;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(glm::vec2 screenPoint) {
    CollectCanvases();
    for (Canvas* canvas : _canvases) {
        if (Graphic* hit = RaycastInto(canvas->GetGameObject(), screenPoint)) return hit;
    }
    return nullptr;
}

std::optional<glm::vec2> UiSystem::ShownElementCenter(std::string_view name) const {
    for (UiName* element : _world.GetScene().FindAll<UiName>(false)) {
        if (element->Element() != name || !element->IsActiveAndEnabled()) continue;
        const RectTransform* rect = element->GetGameObject().GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        // The position is read outside any raycast, so the canvas is refreshed first to bring the
        // rectangle up to the current screen.
        if (Canvas* canvas = element->GetGameObject().GetComponentInParent<Canvas>()) canvas->Refresh();
        return rect->WorldCenter();
    }
    return std::nullopt;
}

Button* UiSystem::ButtonAt(Graphic* hit) {
    return hit ? hit->GetGameObject().GetComponentInParent<Button>() : nullptr;
}

// Finds the finger's entry or adds one. Entries are reused and not removed, and a returned
// reference is good until a new finger grows the list.
UiSystem::Press& UiSystem::PressOf(int finger) {
    for (Press& press : _presses) {
        if (press.finger == finger) return press;
    }
    _presses.push_back(Press{finger, {}});
    return _presses.back();
}

void UiSystem::OnFingerDown(const Finger& finger) {
    PressOf(finger.index).button = HandleOf(ButtonAt(Raycast(finger.screenPosition)));
}

void UiSystem::OnFingerUp(const Finger& finger) {
    Press& press = PressOf(finger.index);
    Button* pressed = press.button.Get();
    // Cleared before the checks, so a release that misses leaves no press behind.
    press.button.Reset();
    // Buttons are compared rather than graphics, so a press on a label and a release on the image
    // of the same button still count as a click.
    if (pressed == nullptr || ButtonAt(Raycast(finger.screenPosition)) != pressed) return;
    if (!pressed->IsActiveAndEnabled() || !pressed->Interactable()) return;
    pressed->Click();
}

}  // namespace plunge
