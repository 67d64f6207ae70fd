/*
 * Replays a short upward slide at each enable, measured from the resting place stored at the
 * first.
 */
#include "ui/ingame/DropDownTextUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TransformTweens.h"

namespace plunge {

namespace {

constexpr float kDropUnits = 50.0f;
constexpr float kSlideSeconds = 0.2f;

}  // namespace

void DropDownTextUI::OnEnable() {
    // A later enable can interrupt a slide, when the current position is no longer the resting
    // place.
    if (!_initilized) {
        _origin = glm::vec3(_target->AnchoredPosition(), 0.0f);
        _initilized = true;
    }
    _target->SetAnchoredPosition(glm::vec2(_origin) + glm::vec2(0.0f, -kDropUnits));
    if (_tweener.IsActive()) _tweener.Kill();
    // Relative to the lowered start: -50 + 50 ends at the origin.
    _tweener = DOLocalMove(_target->GetTransform(), {0.0f, kDropUnits, 0.0f}, kSlideSeconds).SetRelative();
}

void DropDownTextUI::RemapReferences(const CloneMap& map) { _target = map.Map(_target); }

}  // namespace plunge
