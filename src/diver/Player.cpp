/*
 * Turns each value on the player-state stream into actions on the body, camera and shadow, and
 * does the per-frame work of the flight. Awake subscribes the handler; Initialize pushes Idle,
 * while PlayerDisplay pushes Dive and RagDollHandler pushes Success on the same stream. The
 * handler stores the new state last, so while it runs PlayerState() still gives the previous one.
 * LateUpdate works from that stored state, the body's pitch and a flip count that each Dive
 * resets.
 */
#include "diver/Player.h"

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "diver/DiveStage.h"
#include "diver/DiveStages.h"
#include "diver/DiverCamera.h"
#include "diver/DivingBoard.h"
#include "diver/GoalWaterSurface.h"
#include "diver/PlayerDisplay.h"
#include "diver/PlayerFire.h"
#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {
constexpr float kVibrateInterval = 0.12f;
constexpr float kVibrateTime = 1.5f;
constexpr float kShadowMaxHeight = 50.0f;
constexpr float kShadowFalloff = -0.04f;
constexpr float kShadowFullScale = 2.0f;
constexpr float kShadowLift = 0.5f;
constexpr float kShadowAlphaPerScale = 0.5f;
constexpr float kRollDrag = 1.0f;
constexpr float kDiveDragPerTorque = 0.6f;
constexpr int kTorquePerFlip = 3;
}  // namespace

Transform& Player::DisplayTrasform() const { return _playerDisplay->GetTransform(); }

void Player::Initialize(Transform& startPos) {
    _playerDisplay->SetPositionByTransform(startPos);
    playerStateSubject.OnNext(PlayerStates::Idle);
}

void Player::DestroyPlayer() { GetScene().Destroy(GetGameObject()); }

void Player::SetPlayerColliderDisable(bool enabled) { _playerDisplay->PlayerCollider().SetEnabled(!enabled); }

void Player::ShowPlayerFire() { _playerFire->Initialize(DisplayTrasform()); }

void Player::SetParts(const Parts& parts) {
    _playerDisplay = HandleOf(parts.playerDisplay);
    _playerFire = HandleOf(parts.playerFire);
    _playerShadow = HandleOf(parts.playerShadow);
}

void Player::Inject(Resolver& resolver) {
    resolver.Get(_gameSettings);
    resolver.Get(_gameManager);
    resolver.Get(_stageManager);
    resolver.Get(_thirdPartyManager);
    resolver.Get(_mainCam);
}

void Player::RemapReferences(const CloneMap& map) {
    // The handles have to name the clone's own parts, or the new diver would drive the body it was
    // cloned from.
    _playerDisplay = HandleOf(map.Map(_playerDisplay.Get()));
    _playerFire = HandleOf(map.Map(_playerFire.Get()));
    _playerShadow = HandleOf(map.Map(_playerShadow.Get()));
}

void Player::Awake() {
    // The in-game layer and the camera tie their subscriptions to this diver at every InGame entry.
    GetGameObject().ReserveSubscriptions(kSubscribersTiedInPlay);
    playerStateSubject.Subscribe([this](const PlayerStates& state) { OnPlayerStateChange(state); });
}

void Player::OnPlayerStateChange(PlayerStates state) {
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record("player_state", {{"value", ToString(state)}});
    PlayerDisplay& display = *_playerDisplay;
    // Runs for every state, so the effect started at Crouch ends with whichever state follows. It
    // comes before the switch because Crouch starts the effect again.
    display.StopPushDownParticle();
    switch (state) {
        case PlayerStates::Idle: display.PlayDance(); break;
        case PlayerStates::Crouch:
            display.HoldOnBoard();
            display.PlayPushDownParticle();
            display.PlayAnimationByState(state);
            _vibrateCoroutine = StartRoutine(VibrateCoroutine());
            break;
        case PlayerStates::Jump: {
            // Cuts the haptics short when the jump comes before the routine has run out by itself.
            if (_vibrateCoroutine) StopRoutine(_vibrateCoroutine);
            display.PlayAnimationByState(state);
            const DiveStage* stage = _stageManager->ActiveDiveStage();
            // With no stage or no board the percent is 0, which SetForce raises to its minimum
            // power, so the diver still jumps.
            display.SetForce(stage && stage->Board() ? stage->Board()->GetBendPercent() : 0.0f);
            _mainCam->setWindTrail(true);
            break;
        }
        case PlayerStates::Dive:
            // Flips add up through a following Roll, but the next Dive starts from zero and so
            // loses the extra torque they gave.
            _continueFlipCount = 0;
            display.PlayAnimationByState(state);
            break;
        case PlayerStates::Roll: display.PlayAnimationByState(state); break;
        case PlayerStates::Fail:
            _playerShadow->GetGameObject().SetActive(false);
            display.SetKinematic();
            // Fail also stops the animator; Success leaves it running.
            display.GetAnimator().SetEnabled(false);
            _mainCam->setWindTrail(false);
            break;
        case PlayerStates::Success: {
            _playerShadow->GetGameObject().SetActive(false);
            display.SetKinematic();
            DiveStage* stage = _stageManager->ActiveDiveStage();
            if (stage && stage->IsChallenge()) display.SetSlowDown();
            _mainCam->setWindTrail(false);
            // The stage is told before _playerState changes, so during this call PlayerState()
            // does not yet say Success.
            if (stage) stage->OnSuccessEnterGoal();
            break;
        }
    }
    _playerState = state;
}

void Player::LateUpdate() {
    if (_playerState != PlayerStates::Dive && _playerState != PlayerStates::Roll) return;
    PlayerDisplay& display = *_playerDisplay;
    // Rising and falling look alike to the trail: 8 units per second either way passes -8.
    _mainCam->setWindTrailValue(-std::fabs(display.VelocityY()));
    const float angle = display.FlipRotationX();
    // A flip is the pitch wrapping past level, from nose up to nose down: 350 last frame and 5 now
    // counts, 5 and then 350 does not. A full turn makes that crossing once, since the other
    // crossing, from down to up, runs from low readings to high ones.
    if (angle < kFlipExitBelow && _playerLastAngle > kFlipEnterAbove) {
        _gameManager->OnPlayerFlip();
        OnPlayerFlip();
    }
    _playerLastAngle = angle;
    const float torque = _gameSettings->RollingTorque();
    // Roll keeps a drag of 1 whatever the torque setting, so the body spins up; in Dive a setting
    // of 10 gives a drag of 6, which holds the spin back.
    const float drag = _playerState == PlayerStates::Roll ? kRollDrag : torque * kDiveDragPerTorque;
    // Two flips add 2 * 3 = 6 to the torque. A flip found in this frame is already in the count.
    display.RollingPlayer(drag, static_cast<float>(_continueFlipCount * kTorquePerFlip));
    DrawPlayerShadow();
}

void Player::OnPlayerFlip() {
    _continueFlipCount += 1;
    _playerDisplay->GetAnimator().SetInteger("FlipCount", _continueFlipCount);
}

void Player::DrawPlayerShadow() {
    const DiveStage* stage = _stageManager->ActiveDiveStage();
    if (stage == nullptr || stage->Goal() == nullptr || !_playerShadow) return;
    const glm::vec3 body = DisplayTrasform().Position();
    const float water = stage->Goal()->GetTransform().Position().y;
    // At the water the scale is 2 and the alpha 1; 25 units up they are 1 and 0.5; from 50 units
    // on both are 0. The clamp keeps the scale from turning negative higher up and from growing
    // past 2 below the surface.
    const float scale = std::clamp(body.y - water, 0.0f, kShadowMaxHeight) * kShadowFalloff + kShadowFullScale;
    Transform& shadow = _playerShadow->GetTransform();
    shadow.SetLocalScale(glm::vec3(scale));
    shadow.SetPosition(glm::vec3(body.x, water + kShadowLift, body.z));
    _playerShadow->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, scale * kShadowAlphaPerScale));
}

Routine Player::VibrateCoroutine() {
    // Each wait ends at its place on the 0.12 s grid from the first tick, so whole frames do
    // not add up into a slower train.
    const Time& time = GetWorld().GetTime();
    const double start = time.Seconds();
    float remaining = kVibrateTime;
    int ticks = 0;
    // The pulse comes before the test, which makes 13 pulses: after twelve 0.06 s remain, and the
    // thirteenth takes that to -0.06. The routine ends after one more wait, due 1.56 s from the
    // start.
    do {
        remaining -= kVibrateInterval;
        _thirdPartyManager->TriggerSelection();
        ++ticks;
        // If the first wait ends late, at 0.13 s, the second lasts 0.24 - 0.13 = 0.11 s. When a
        // long frame has already passed the due time, the wait is 0 instead of negative.
        const double due = start + static_cast<double>(ticks) * kVibrateInterval;
        co_await WaitForSeconds{static_cast<float>(std::max(due - time.Seconds(), 0.0))};
    } while (remaining > 0.0f);
}

}  // namespace plunge
