/*
 * Runs the interface of an attempt from two streams of states: the game state shows or hides the
 * whole object, and the active player's states switch the retry button. Between StartDrawGauge and
 * StopDrawGauge a routine feeds the board's bend to the round gauge. The reaction methods turn
 * scores into badges or pictures; badges fade and hide themselves through FadeOutBadge, while the
 * amazing picture is destroyed at the latest when the game leaves InGame.
 */
#include "ui/ingame/InGameUI.h"

#include "core/GameManager.h"
#include "core/ResourceManager.h"
#include "core/SomeUtils.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "stages/Stage.h"
#include "ui/ingame/FlipImage.h"
#include "ui/ingame/RoundGaugeUI.h"

#include <algorithm>

namespace plunge {

namespace {

constexpr int kPictureCount = 10;
// Flip pictures showing at once, each under the flip position until it fades.
constexpr std::size_t kFlipPicturesShown = 8;

// Entry badge timeline: a jump out by (-200, +100) at the start scale, a 0.5 s return, a 1 s hold.
constexpr glm::vec3 kBadgeOffset{-200.0f, 100.0f, 0.0f};
constexpr float kBadgeReturnSeconds = 0.5f;
constexpr float kBadgeHoldSeconds = 1.0f;
constexpr float kBadgeFadeSeconds = 0.5f;

constexpr float kBullsEyeDelay = 0.5f;
constexpr float kBullsEyePunch = 3.5f;
constexpr float kBullsEyePunchSeconds = 0.8f;
constexpr int kBullsEyeVibrato = 5;
constexpr float kBullsEyeElasticity = 0.1f;
constexpr float kBullsEyeFadeSeconds = 1.0f;
constexpr int kBullsEyeScore = 9;

constexpr float kAmazingHeight = 400.0f;

constexpr float kSmashGrowScale = 2.0f;
constexpr float kSmashGrowSeconds = 0.45f;
constexpr float kSmashSettleSeconds = 0.15f;
constexpr float kSmashFadeSeconds = 0.5f;

Image& BadgeImage(RectTransform& badge) { return *badge.GetGameObject().GetComponent<Image>(); }

// Fades the badge away, then hides it.
void FadeOutBadge(RectTransform& badge, float seconds) {
    // The badge is left inactive with alpha 0, so whoever shows it next must both activate it and
    // set its alpha back to 1.
    DOFade(BadgeImage(badge), 0.0f, seconds).OnComplete([&badge] { badge.GetGameObject().SetActive(false); });
}

}  // namespace

InGameUI::InGameUI(Elements elements)
    : _flipPosition(elements.flipPosition),
      _bullsEye(elements.bullsEye),
      _perfect(elements.perfect),
      _great(elements.great),
      _nice(elements.nice),
      _splash(elements.splash),
      _smash(elements.smash),
      _roundGauge(elements.roundGauge),
      _retryButton(elements.retryButton),
      _flipImages(std::move(elements.flipImages)) {
    if (_flipPosition != nullptr) _flipPosition->GetGameObject().ReserveChildren(kFlipPicturesShown);
}

void InGameUI::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_resourceManager);
}

void InGameUI::Initialize() {
    _gameManager->gameStateSubject.Subscribe([this](GameStates state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
}

void InGameUI::OnGameStateChange(GameStates state) {
    if (state == GameStates::InGame) {
        if (Player* player = _gameManager->ActivePlayer()) {
            // Tied to the player's object rather than to this one, so that the subscription ends
            // with that player and the next InGame entry makes a new one.
            player->playerStateSubject.Subscribe([this](PlayerStates playerState) { OnPlayerStateChange(playerState); })
                .AddTo(player->GetGameObject());
        }
        _retryButton->GetGameObject().SetActive(false);
        GetGameObject().SetActive(true);
        return;
    }
    // The handle is resolved at this moment, and nothing is destroyed when it yields no object.
    if (GameObject* amazing = _amazingParticle.Get()) GetScene().Destroy(*amazing);
    GetGameObject().SetActive(false);
    _retryButton->GetGameObject().SetActive(false);
}

void InGameUI::OnPlayerStateChange(PlayerStates state) {
    // Hidden at every result: a success on the last stage has already wrapped the stage index
    // to 0 when it gets here.
    if (state == PlayerStates::Fail || state == PlayerStates::Success) {
        _retryButton->GetGameObject().SetActive(false);
    } else if (state == PlayerStates::Jump && _gameManager->CurrentStage() != 0) {
        // The first stage, index 0, offers no retry; on the others the button appears with the
        // jump.
        _retryButton->GetGameObject().SetActive(true);
    }
}

float InGameUI::BendPercent() const {
    const Stage* stage = _gameManager->ActiveStage();
    // Without a stage or a board the gauge reads as empty.
    if (stage == nullptr || stage->divingBoard == nullptr) return 0.0f;
    return stage->divingBoard->GetBendPercent();
}

void InGameUI::StartDrawGauge(glm::vec2 pos) {
    const Stage* stage = _gameManager->ActiveStage();
    if (stage == nullptr) return;
    _roundGauge->Initialize({pos.x, pos.y + kGaugeAbovePixels}, stage->MinEnterPercent(), stage->PerfectEnterPercent(),
        stage->MaxEnterPercent());
    // A second start without a stop in between would otherwise leave two routines filling the
    // gauge.
    if (_drawGaugeCoroutine) StopRoutine(_drawGaugeCoroutine);
    _drawGaugeCoroutine = StartRoutine(DrawGaugeCoroutine());
}

Routine InGameUI::DrawGaugeCoroutine() {
    // Has no end of its own: it fills once a frame until StopRoutine ends it.
    for (;;) {
        _roundGauge->FillGauge(BendPercent());
        co_await NextFrame{};
    }
}

void InGameUI::StopDrawGauge() {
    if (_drawGaugeCoroutine) StopRoutine(_drawGaugeCoroutine);
    // The bend is read once more after the routine has stopped, so the gauge is handed the value
    // at this call and not that of the last frame.
    _roundGauge->StopFillGauge(BendPercent());
}

void InGameUI::FlipReaction(int score) {
    FlipImage& picture = _resourceManager->FlipImage();
    picture.GetTransform().SetParent(&_flipPosition->GetTransform(), true);
    // Puts the picture exactly on the flip position before EffectImage starts its relative rise.
    if (auto* rect = picture.GetGameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    // Scores map to pictures from index 0: score 3 gives 2, a score of 0 or less gives 0, and 14
    // gives 9. The list therefore needs ten sprites.
    const int index = std::clamp(score, 1, kPictureCount) - 1;
    picture.EffectImage(_flipImages[static_cast<std::size_t>(index)]);
}

void InGameUI::AccuracyReaction(int score) {
    struct Grade {
        int minScore;
        RectTransform* badge;
        float force;
    };
    // Ordered from the highest threshold down, because the first match wins: a score of 8 misses
    // 9, meets 7 and shows the great badge. Below 5 none matches and the splash badge is shown.
    const Grade grades[] = {{9, _perfect, 5.0f}, {7, _great, 4.0f}, {5, _nice, 3.0f}};
    for (const Grade& grade : grades) {
        if (score >= grade.minScore) {
            DrawEnterReaction(*grade.badge, grade.force);
            return;
        }
    }
    DrawEnterReaction(*_splash, 3.0f);
}

void InGameUI::DrawEnterReaction(RectTransform& target, float force) {
    target.GetGameObject().SetActive(true);
    Transform& placement = target.GetTransform();
    // The steps of no duration at time 0 set the start: offset, enlarged and opaque. The two
    // relative moves cancel out (-200 + 200, 100 - 100), so the badge ends where it began and can
    // be shown again without drifting. The scale step from 1 to 1 changes nothing to the eye; it
    // keeps the sequence open from 0.5 s to 1.5 s, which delays the fade.
    GetWorld()
        .Tweens()
        .CreateSequence()
        .Insert(0.0f, DOLocalMove(placement, kBadgeOffset, 0.0f).SetRelative())
        .Insert(0.0f, DOScale(target, force, 0.0f))
        .Insert(0.0f, DOFade(BadgeImage(target), 1.0f, 0.0f))
        .Insert(0.0f, DOLocalMove(placement, -kBadgeOffset, kBadgeReturnSeconds).SetRelative())
        .Insert(0.0f, DOScale(target, 1.0f, kBadgeReturnSeconds))
        .Insert(kBadgeReturnSeconds, DOScale(target, 1.0f, kBadgeHoldSeconds))
        .SetEase(Ease::OutBounce)
        .OnComplete([&target] { FadeOutBadge(target, kBadgeFadeSeconds); })
        .SetLink(target.GetGameObject());
}

void InGameUI::CenterReaction(int score) {
    // A score of 9 still returns; on the scale of 0 to 10 only a 10 shows the bull's-eye.
    if (score <= kBullsEyeScore) return;
    SomeUtils::timer(*this, kBullsEyeDelay, [this] { ShowBullsEye(); });
}

void InGameUI::ShowBullsEye() {
    _bullsEye->GetGameObject().SetActive(true);
    // A fade of no duration, to undo the alpha 0 left by the previous showing.
    DOFade(BadgeImage(*_bullsEye), 1.0f, 0.0f);
    DOPunchScale(_bullsEye->GetTransform(), glm::vec3(kBullsEyePunch), kBullsEyePunchSeconds, kBullsEyeVibrato,
        kBullsEyeElasticity)
        .SetEase(Ease::OutQuad)
        .OnComplete([this] { FadeOutBadge(*_bullsEye, kBullsEyeFadeSeconds); });
}

void InGameUI::AmazingReaction() {
    GameObject& effect = _resourceManager->AmazingParticle();
    // Kept so that OnGameStateChange can remove the picture when the game leaves InGame.
    _amazingParticle = effect.GetHandle();
    effect.GetTransform().SetParent(&GetTransform(), true);
    if (auto* rect = effect.GetComponent<RectTransform>()) {
        const glm::vec2 oldSize = rect->Size();
        const float width = static_cast<float>(GetWorld().GetScreen().Width());
        // Keeps the proportions: on a screen 1440 wide, 1080 x 540 becomes 1440 x 720. A zero
        // width would divide by zero, so the height is then left as it is.
        const glm::vec2 newSize{width, oldSize.x > 0.0f ? width / oldSize.x * oldSize.y : oldSize.y};
        // Adding the difference to the size delta, rather than storing the new size, gives the
        // wanted size also when the anchors contribute part of it.
        rect->SetSizeDelta(rect->SizeDelta() + newSize - oldSize);
    }
    effect.GetTransform().SetLocalPosition({0.0f, kAmazingHeight, 0.0f});
}

void InGameUI::SmashReaction() {
    // Activated before the sequence sets scale 0 and alpha 1. The badge grows to 2 in 0.45 s and
    // settles at 1 by 0.6 s, after which the 0.5 s fade hides it.
    _smash->GetGameObject().SetActive(true);
    GetWorld()
        .Tweens()
        .CreateSequence()
        .Insert(0.0f, DOScale(*_smash, 0.0f, 0.0f))
        .Insert(0.0f, DOFade(BadgeImage(*_smash), 1.0f, 0.0f))
        .Insert(0.0f, DOScale(*_smash, kSmashGrowScale, kSmashGrowSeconds))
        .SetEase(Ease::InOutCubic)
        .Insert(kSmashGrowSeconds, DOScale(*_smash, 1.0f, kSmashSettleSeconds))
        .OnComplete([this] { FadeOutBadge(*_smash, kSmashFadeSeconds); })
        .SetLink(_smash->GetGameObject());
}

void InGameUI::OnClickRetry() {
    // Only a running attempt can be retried: a tap that lands with the result must not undo it.
    if (_gameManager->SubGameState() != SubGameStates::InGame_Play) return;
    _gameManager->subGameStateSubject.OnNext(SubGameStates::InGame_Retry);
}

}  // namespace plunge
