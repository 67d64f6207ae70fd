/*
 * Drives a bar that fills over each group of stages and a medal that reacts when a group is
 * complete. DrawMapProgress jumps straight to a stage's state, while FillProgress animates towards
 * it and does nothing while the object is hidden.
 */
#include "stages/MapProgressUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/TransformTweens.h"

#include <string>

namespace plunge {

namespace {

constexpr float kQuarter = 0.25f;
constexpr float kFillTime = 0.7f;
constexpr float kMedalPunch = 0.5f;
constexpr float kMedalTime = 0.8f;
constexpr int kMedalVibrato = 1;
constexpr float kMedalElasticity = 1.0f;

}  // namespace

void MapProgressUI::Setup(Text& stage, RectTransform& gauge, RectTransform& medalRect) {
    _stage = &stage;
    _gauge = &gauge;
    _medalRect = &medalRect;
}

float MapProgressUI::FillWidth(int stageIdx) const {
    // With groups of 5, stage 7 gives 605 * 2 * 0.25 = 302.5, stage 4 the full 605, and stage 5
    // starts again at 0.
    return _originSize.x * static_cast<float>(stageIdx % kGroup) * kQuarter;
}

void MapProgressUI::DrawMapProgress(int stageIdx) {
    _stage->SetText(std::to_string(stageIdx));
    GetGameObject().SetActive(true);
    // A fill still running would overwrite the width set next.
    _fillTween.Kill();
    _gauge->SetSizeDelta({FillWidth(stageIdx), _originSize.y});
}

void MapProgressUI::FillProgress(int stageIdx) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (stageIdx % kGroup != 0) {
        _fillTween.Kill();
        _fillTween = DOSize(*_gauge, {FillWidth(stageIdx), _originSize.y}, kFillTime);
        return;
    }
    _medalTween.Kill();
    _medalTween = DOPunchScale(_medalRect->GetTransform(), glm::vec3(kMedalPunch), kMedalTime, kMedalVibrato, kMedalElasticity);
}

}  // namespace plunge
