/*
 * Replays a label's growth at each enable, always from the same remembered scale.
 */
#include "ui/ingame/ScaleUpTextUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/world/TransformTweens.h"

namespace plunge {

namespace {

constexpr float kGrowth = 0.3f;
constexpr float kGrowSeconds = 0.2f;

}  // namespace

void ScaleUpTextUI::OnEnable() {
    Transform& transform = _target->GetTransform();
    // Stored once only: a later enable finds the grown scale, and growing from 1.3 instead of 1
    // would end at 1.6.
    if (!_initilized) {
        _originScale = transform.LocalScale();
        _initilized = true;
    }
    transform.SetLocalScale(_originScale);
    if (_scaleTween.IsActive()) _scaleTween.Kill();
    _scaleTween = DOScale(transform, glm::vec3(kGrowth), kGrowSeconds).SetRelative();
}

void ScaleUpTextUI::RemapReferences(const CloneMap& map) { _target = map.Map(_target); }

}  // namespace plunge
