/*
 * Looks the rectangle up on the element's own object at each call; without a RectTransform,
 * Raycast reports no hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace plunge {

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!_raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = Rect();
    return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace plunge
