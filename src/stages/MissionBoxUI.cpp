/*
 * Shows a target and the score against it, then marks the outcome. Initialize stores the target
 * that later DrawScore calls print, so it comes first. Success and failure share PopMark, which
 * colours the score and animates one of the two marks.
 */
#include "stages/MissionBoxUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"

#include <string>

namespace plunge {

namespace {

constexpr float kMarkPeak = 1.5f;
constexpr float kMarkStepTime = 0.2f;

std::string ScoreText(int score, int target) { return std::to_string(score) + " / " + std::to_string(target); }

}  // namespace

void MissionBoxUI::Setup(Text& title, Text& score, Image& succesImage, Image& failImage) {
    _title = &title;
    _score = &score;
    _succesImage = &succesImage;
    _failImage = &failImage;
}

void MissionBoxUI::Initialize(const std::string& title, int score) {
    _targetScore = score;
    _title->SetText(title);
    _score->SetText(ScoreText(0, _targetScore));
    _score->SetColor(_defaultColor);
    _succesImage->GetGameObject().SetActive(false);
    _failImage->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
}

void MissionBoxUI::DrawScore(int score) { _score->SetText(ScoreText(score, _targetScore)); }

// Clears both marks and the colour but leaves the score text, which DrawScore sets separately.
void MissionBoxUI::DrawDefault() {
    _score->SetColor(_defaultColor);
    _succesImage->GetGameObject().SetActive(false);
    _failImage->GetGameObject().SetActive(false);
}

void MissionBoxUI::DrawSucces() { PopMark(*_succesImage, _successColor); }

void MissionBoxUI::DrawFail() { PopMark(*_failImage, _failColor); }

// Shows one mark without hiding the other, so DrawDefault or Initialize has to clear the box
// between two different outcomes.
void MissionBoxUI::PopMark(Image& mark, const glm::vec4& color) {
    _score->SetColor(color);
    mark.GetGameObject().SetActive(true);
    // The old sequence must stop before the scale is reset, or both would write it. The mark then
    // grows from 0 to 1.5 and settles at 1, in 0.4 s.
    _markTween.Kill();
    Transform& transform = mark.GetTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    _markTween = GetWorld()
                     .Tweens()
                     .CreateSequence()
                     .Append(DOScale(transform, kMarkPeak, kMarkStepTime))
                     .Append(DOScale(transform, 1.0f, kMarkStepTime))
                     .SetLink(mark.GetGameObject());
}

}  // namespace plunge
