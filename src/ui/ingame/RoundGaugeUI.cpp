/*
 * Runs the power gauge through one attempt: Initialize opens and resets it, FillGauge follows the
 * bend, and StopFillGauge freezes the result and starts a timed fade that switches the object off.
 * The flag _playOnece lets one release through per Initialize, and _lastFitPercent carries that
 * release over to the next attempt on the same stage. Every angle goes through PowerAngle, so
 * zone, needles and release mark agree on where a power lies. Inject has to run before Initialize,
 * which reads the game manager.
 */
#include "ui/ingame/RoundGaugeUI.h"

#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "core/ResourceManager.h"
#include "diver/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"
#include "stages/Stage.h"
#include "ui/ingame/ClearingMark.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

namespace {

constexpr float kHalfTurn = 180.0f;

// Release sequence timeline, seconds from the release.
constexpr float kFlashSeconds = 0.05f;
constexpr float kPopScale = 1.15f;
constexpr float kSettleSeconds = 0.4f;
// The flash starts to fade as the settle ends: 0.05 + 0.4 = 0.45.
constexpr float kFlashFadeAt = 0.45f;
constexpr float kFlashFadeSeconds = 0.3f;
// The rest fades once the flash is gone, 0.45 + 0.3 = 0.75, and the whole sequence ends at 0.75 +
// 0.8 = 1.55 seconds.
constexpr float kFadeAwayAt = 0.75f;
constexpr float kFadeAwaySeconds = 0.8f;
constexpr float kTransparent = 0.0f;

void SetAlphaAtOnce(Graphic& graphic, float alpha) { DOFade(graphic, alpha, 0.0f); }

void SetActive(Component& component, bool active) { component.GetGameObject().SetActive(active); }

// Power p on the half circle, as a turn about the interface's z axis.
glm::quat PowerAngle(float percent) {
    // Power 0 gives no turn, 0.5 gives -90 degrees and 1 gives -180. The minus sign makes it
    // clockwise, so a needle resting to the left passes over the top to the right.
    return glm::angleAxis(glm::radians(-kHalfTurn * percent), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

RoundGaugeUI::RoundGaugeUI(const Elements& elements)
    : _mask(elements.mask),
      _endFit(elements.endFit),
      _lastFit(elements.lastFit),
      _gauge(elements.gauge),
      _rect(elements.rect),
      _onStopScreen(elements.onStopScreen),
      _bg(elements.bg),
      _reactionText(elements.reactionText),
      _clearFit(elements.clearFit) {}

void RoundGaugeUI::Inject(Resolver& resolver) {
    resolver.Get(_resourceManager);
    resolver.Get(_gameManager);
    resolver.Get(_playOptions);
    // The mark's source is optional: without one the pointer is null and Initialize hides the
    // clearing needle.
    _clearingMark = resolver.TryResolve<ClearingMark>();
}

void RoundGaugeUI::Initialize(glm::vec2 pos, float min, float perfect, float max) {
    // A new attempt can open while the last release is still fading. Left running, that sequence
    // would go on fading the parts and then switch the gauge off in the middle of the crouch.
    if (_seq.IsActive()) _seq.Kill();
    _min = min;
    _perfect = perfect;
    _max = max;
    _insaneSize = kInsaneSize;
    _playOnece = false;

    GetGameObject().SetActive(true);
    SetActive(*_onStopScreen, false);
    // The last release switched the filled arc off behind its flash, so it has to come back on
    // here.
    SetActive(*_gauge, true);
    // The label must be off before the release, because switching it on is what makes
    // ScaleUpTextUI play its growth.
    SetActive(*_reactionText, false);
    _rect->GetTransform().SetPosition({pos.x, pos.y, 0.0f});
    _gauge->SetFillAmount(0.0f);

    const Stage* stage = _gameManager->ActiveStage();
    if (stage != nullptr && stage->IsChallenge()) {
        // A challenge stage shows no target zone: the arc covers the full half circle, unturned.
        // With no active stage the ordinary zone below is drawn.
        _mask->SetFillAmount(1.0f);
        _mask->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // The arc is as long as the zone is wide and is turned to where the zone begins. With min
        // 0.4 and max 0.7 it fills 0.3 and turns -72 degrees, covering powers 0.4 to 0.7. The
        // clamp gives an empty arc if max lies below min.
        _mask->SetFillAmount(std::clamp(max - min, 0.0f, 1.0f));
        _mask->GetTransform().SetLocalRotation(PowerAngle(min));
    }

    // The last release left these parts transparent, so their alpha is restored; the overlay and
    // the verdict start clear and are brought in by the release sequence.
    SetAlphaAtOnce(*_bg, 1.0f);
    SetAlphaAtOnce(*_endFit, 1.0f);
    SetAlphaAtOnce(*_mask, 1.0f);
    SetAlphaAtOnce(*_gauge, 1.0f);
    SetAlphaAtOnce(*_onStopScreen, 0.0f);
    SetAlphaAtOnce(*_reactionText, 0.0f);

    const int stageIndex = _gameManager->CurrentStage();
    // The previous release is only worth showing on the same stage. A change of stage hides its
    // needle and forgets its power; the initial -1 serves as "no stage yet".
    if (_lastTryStage == stageIndex) {
        SetActive(*_lastFit, true);
        _lastFit->GetTransform().SetLocalRotation(PowerAngle(_lastFitPercent));
    } else {
        _lastTryStage = stageIndex;
        SetActive(*_lastFit, false);
        _lastFitPercent = 0.0f;
    }

    // Like the last release's needle, the mark is not faded: it goes with the gauge.
    if (_clearFit == nullptr) return;
    const std::optional<float> clearing = _clearingMark != nullptr ? _clearingMark->ClearingPower() : std::nullopt;
    SetActive(*_clearFit, clearing.has_value());
    if (clearing) _clearFit->GetTransform().SetLocalRotation(PowerAngle(*clearing));
}

void RoundGaugeUI::FillGauge(float percent) {
    _gauge->SetFillAmount(percent);
    // Above the limit the needle is not clamped but keeps its last angle, while the arc goes on
    // filling: after 0.97 and then 1.0 it still stands at 0.97.
    if (percent <= kNeedleLimit) _endFit->GetTransform().SetLocalRotation(PowerAngle(percent));
}

void RoundGaugeUI::StopFillGauge(float percent) {
    // Only Initialize clears this flag, so a repeated stop can neither overwrite the stored power
    // nor start a second sequence over the first.
    if (_playOnece) return;
    _lastFitPercent = percent;
    _playOnece = true;
    ShowVerdict(percent);
    PlaceReleaseMark(percent);
    // The overlay takes the same fill as the arc, so the flash covers exactly the filled part.
    _onStopScreen->SetFillAmount(percent);
    SetActive(*_onStopScreen, true);
    _seq = BuildReleaseSequence();
}

const char* RoundGaugeUI::Verdict(float percent) const {
    // The narrow window is tested first because it usually lies inside the wider one. With perfect
    // 0.6 it spans 0.575 to 0.625, both ends excluded.
    if (std::abs(percent - _perfect) < _insaneSize) return kInsaneText;
    // The wider window reaches halfway from perfect to each bound. With min 0.4, perfect 0.6 and
    // max 0.7 it runs from 0.5 to 0.65, so 0.55 earns kGoodText and 0.68 earns nothing.
    const float upper = _max - 0.5f * (_max - _perfect);
    const float lower = _min + 0.5f * (_perfect - _min);
    if (percent < upper && percent > lower) return kGoodText;
    return nullptr;
}

void RoundGaugeUI::ShowVerdict(float percent) {
    const char* verdict = Verdict(percent);
    if (verdict == nullptr) return;
    SetActive(*_reactionText, true);
    _reactionText->SetText(verdict);
    // Comparing pointers is enough here, since Verdict returns the class constants themselves.
    if (verdict != kInsaneText) return;
    GameObject& jumpParticle = _resourceManager->JumpParticle();
    if (Player* player = _gameManager->ActivePlayer()) {
        jumpParticle.GetTransform().SetPosition(player->DisplayTrasform().Position());
        player->ShowPlayerFire();
    }
}

void RoundGaugeUI::PlaceReleaseMark(float percent) {
    GameObject& mark = _resourceManager->GaugeParticle();
    // Parenting comes first so that it cannot disturb the turn and position set next. The mark
    // takes the full power, even where the needle stopped at its limit.
    mark.GetTransform().SetParent(&GetTransform(), true);
    mark.GetTransform().SetRotation(PowerAngle(percent));
    mark.GetTransform().SetPosition(_endFit->GetTransform().Position());
}

Sequence RoundGaugeUI::BuildReleaseSequence() {
    // With reduced motion the overlay stays clear: the release does not flash.
    const float flashAlpha = _playOptions->reducedMotion.Value() ? 0.0f : 1.0f;
    // The arc is switched off at 0.05 seconds, when the flash has reached its peak. Reduced motion
    // changes only the overlay's alpha; the pop and the fades still run. The callbacks hold a bare
    // `this`, and the link ties the sequence to the gauge's object.
    return GetWorld()
        .Tweens()
        .CreateSequence()
        .Insert(0.0f, DOFade(*_onStopScreen, 0.0f, 0.0f))
        .Insert(0.0f, DOFade(*_onStopScreen, flashAlpha, kFlashSeconds).SetEase(Ease::Flash))
        .Insert(0.0f, DOScale(*_rect, kPopScale, kFlashSeconds).SetEase(Ease::Flash))
        .Insert(0.0f, DOFade(*_reactionText, 1.0f, kFlashSeconds))
        .InsertCallback(kFlashSeconds, [this] { SetActive(*_gauge, false); })
        .Insert(kFlashSeconds, DOScale(*_rect, 1.0f, kSettleSeconds).SetEase(Ease::OutBack))
        .Insert(kFlashFadeAt, DOFade(*_onStopScreen, kTransparent, kFlashFadeSeconds))
        .Insert(kFadeAwayAt, DOFade(*_endFit, kTransparent, kFadeAwaySeconds))
        .Insert(kFadeAwayAt, DOFade(*_reactionText, kTransparent, kFadeAwaySeconds))
        .Insert(kFadeAwayAt, DOFade(*_bg, kTransparent, kFadeAwaySeconds))
        .Insert(kFadeAwayAt, DOFade(*_mask, kTransparent, kFadeAwaySeconds))
        .Insert(kFadeAwayAt, DOFade(*_gauge, kTransparent, kFadeAwaySeconds))
        .OnComplete([this] { GetGameObject().SetActive(false); })
        .SetLink(GetGameObject());
}

void RoundGaugeUI::RemapReferences(const CloneMap& map) {
    _mask = map.Map(_mask);
    _endFit = map.Map(_endFit);
    _lastFit = map.Map(_lastFit);
    _gauge = map.Map(_gauge);
    _rect = map.Map(_rect);
    _onStopScreen = map.Map(_onStopScreen);
    _bg = map.Map(_bg);
    _reactionText = map.Map(_reactionText);
    // This is the one part that may be null, so it is mapped only when present.
    if (_clearFit != nullptr) _clearFit = map.Map(_clearFit);
}

}  // namespace plunge
