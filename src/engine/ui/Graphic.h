#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

class RectTransform;

// What an interface element draws with: a colour (alpha in w) and whether it takes fingers.
// Needs a RectTransform on the same object.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Alpha() const { return _color.w; }
    void SetAlpha(float alpha) { _color.w = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* Rect() const;
    // A raycast target, active and enabled, whose rectangle holds the screen point. Alpha does
    // not matter: a faded target still takes fingers.
    bool Raycast(glm::vec2 screenPoint) const;

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget;
};

}  // namespace plunge
