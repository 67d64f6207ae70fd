#pragma once

#include "engine/input/ElementLocator.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace plunge {

class Button;
class Canvas;
class GameObject;
class Graphic;
class World;
struct Finger;

// The interface's link to the world: answers the finger source's over-the-interface test,
// presses buttons from the finger streams (in the finger step), and finds named elements for
// scripted taps. Construct it after the World and let it go before the World; it unhooks itself.
class UiSystem final : public ElementLocator {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The topmost active raycast target under a screen point: the highest sorting order first,
    // then the last in scene order. Null when the point is over no interface.
    Graphic* Raycast(glm::vec2 screenPoint);
    bool IsOverInterface(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // The screen-pixel centre of the first element called `name` that is shown now.
    std::optional<glm::vec2> ShownElementCenter(std::string_view name) const override;

private:
    struct Press {
        int finger = 0;
        Handle<Button> button;
    };

    // Top-level canvases that are shown, refreshed to the screen, topmost first.
    void CollectCanvases();
    static Graphic* RaycastInto(GameObject& object, glm::vec2 screenPoint);
    static Button* ButtonAt(Graphic* hit);
    void OnFingerDown(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    Press& PressOf(int finger);

    World& _world;
    Subscription _downSubscription;
    Subscription _upSubscription;
    static constexpr std::size_t kCanvasesReserved = 16;
    static constexpr std::size_t kFingersReserved = 10;
    std::vector<Canvas*> _canvases;
    std::vector<Press> _presses;
};

}  // namespace plunge
