/*
 * Carries out Player's orders on the rigid body, colliders and animator, and reports the launch
 * back to it. SetForce has to run before the body leaves the board, because it stores the vector
 * that Launch turns into velocity. OnTriggerExit decides whether leaving a volume is a launch, and
 * Launch ends by pushing Dive on Player's stream. FlipRotationX is the single pitch reading behind
 * both Player's flip test and GetAccuracy.
 */
#include "diver/PlayerDisplay.h"

#include "core/GameSettings.h"
#include "diver/Player.h"
#include "diver/RagDollHandler.h"
#include "diver/Scores.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

namespace plunge {

namespace {
constexpr float kFullCircle = 360.0f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr RigidbodyConstraints kHorizontalLocks = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
}  // namespace

void PlayerDisplay::SetPositionByTransform(Transform& startPos) {
    GetTransform().SetPositionAndRotation(startPos.Position(), startPos.Rotation());
}

// Adding keeps the constraints already set; Launch later replaces the whole set.
void PlayerDisplay::HoldOnBoard() { _rigidBody->AddConstraints(kHorizontalLocks); }

void PlayerDisplay::SetForce(float percent) {
    _rigidBody->AddConstraints(kHorizontalLocks);
    // With a level forward, an UpForce of 1 aims 45 degrees up. Normalising means UpForce changes
    // only the angle, not the speed.
    const glm::vec3 d = glm::normalize(GetTransform().Forward() + _gameSettings->UpForce() * kWorldUp);
    // The vector's length is the jump power: a percent of 0.05 is raised to 0.2 and 1.4 is cut to
    // 1.
    _jumpDirection = d * std::clamp(percent, kMinPower, 1.0f);
}

void PlayerDisplay::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().Layer() != kLaunchVolumeLayer || _jumped) return;
    // A volume that is switched off or torn down (a stage change, the scene's end) sends its
    // exit too; only the body leaving a live volume is a launch.
    if (!other.IsActiveAndEnabled() || !_player.Alive()) return;
    // Only a jumping or rolling diver leaves the board: never one still on it, nor one whose
    // attempt has already ended.
    switch (_player->PlayerState()) {
        case PlayerStates::Idle:
        case PlayerStates::Crouch:
        case PlayerStates::Fail:
        case PlayerStates::Success: return;
        default: break;
    }
    Launch();
}

void PlayerDisplay::Launch() {
    // Set before the colliders change, so an exit raised by those changes cannot launch a second
    // time.
    _jumped = true;
    _capsuleCollider->SetEnabled(false);
    // Setting instead of adding drops the horizontal locks; with them in place the launch would
    // lose its forward part.
    _rigidBody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    _rigidBody->SetMaxAngularVelocity(_gameSettings->MaxSpin());
    _playerCollider->SetCenter(glm::vec3(0.0f));
    _footCollider->SetCenter(glm::vec3(0.0f));
    // Clears the speed picked up from the board, so the take-off depends only on the settings and
    // the stored vector. As a velocity change ignores mass, a JumpForce of 10 at power 0.5 leaves
    // at 5 units per second.
    _rigidBody->SetVelocity(glm::vec3(0.0f));
    const glm::vec3 velocity = _gameSettings->JumpForce() * _jumpDirection;
    _rigidBody->AddForce(velocity, ForceMode::VelocityChange);
    _ragDollHandler->SetLayer(kFlightLayer);
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record(
        "launch", {{"power", glm::length(_jumpDirection)}, {"velocity", TraceValue::List{velocity.x, velocity.y, velocity.z}}});
    // Pushed last, so subscribers to Dive find the body already launched and its parts on the
    // flight layer.
    _player->playerStateSubject.OnNext(PlayerStates::Dive);
}

void PlayerDisplay::RollingPlayer(float drag, float rotForce) {
    _rigidBody->SetAngularDrag(drag);
    const float torque = _gameSettings->RollingTorque() + rotForce;
    // The right axis is read afresh on each call, so the torque follows the body as it turns, and
    // acceleration mode makes it independent of mass.
    _rigidBody->AddTorque(GetTransform().Right() * torque, ForceMode::Acceleration);
}

int PlayerDisplay::GetAccuracy() const { return Scores::Accuracy(FlipRotationX(), _gameSettings->AngleChecker()); }

void PlayerDisplay::PlayAnimationByState(PlayerStates state) {
    _animator->SetInteger("PlayerState", static_cast<int>(state));
}

void PlayerDisplay::PlayDance() {
    // With one dance or none, dance_0 plays and no random number is drawn.
    const int n = _danceCount <= 1 ? 0 : GetWorld().GetRandom().Range(0, _danceCount);
    _animator->Play("dance_" + std::to_string(n));
}

void PlayerDisplay::PlayPushDownParticle() { _pushDownParticle->Play(); }

void PlayerDisplay::StopPushDownParticle() { _pushDownParticle->Stop(); }

void PlayerDisplay::SetKinematic() {
    _rigidBody->SetDetectionMode(CollisionDetectionMode::Discrete);
    _rigidBody->SetKinematic(true);
}

void PlayerDisplay::SetSlowDown() {
    // Ends a sink still running, so two tweens never pull the same transform.
    _slowDown.Kill();
    Transform& transform = GetTransform();
    const glm::vec3 end = transform.Position() + glm::vec3(0.0f, -kSlowDownDepth, 0.0f);
    _slowDown = DOMove(transform, end, kSlowDownTime).SetEase(Ease::OutQuart);
}

float PlayerDisplay::VelocityY() const { return _rigidBody->Velocity().y; }

float PlayerDisplay::FlipRotationX() const {
    const glm::vec3 f = glm::normalize(GetTransform().Forward());
    // Nose 30 degrees down gives 30; 30 degrees up gives -30, which becomes 330. Upside down reads
    // the same as upright, so values between 90 and 270 do not occur. The clamp matters because
    // rounding can push the normalised y just past 1, where asin has no result.
    float degrees = glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
    if (degrees < 0.0f) degrees += kFullCircle;
    // A tiny negative angle plus 360 can round to exactly 360; it reads as 0, which keeps the
    // result below a full circle.
    return degrees >= kFullCircle ? 0.0f : degrees;
}

void PlayerDisplay::SetParts(const Parts& parts) {
    _rigidBody = HandleOf(parts.rigidBody);
    _animator = HandleOf(parts.animator);
    _danceCount = parts.danceCount;
    _pushDownParticle = HandleOf(parts.pushDownParticle);
    _playerCollider = HandleOf(parts.playerCollider);
    _capsuleCollider = HandleOf(parts.capsuleCollider);
    _footCollider = HandleOf(parts.footCollider);
    _ragDollHandler = HandleOf(parts.ragDollHandler);
    _player = HandleOf(parts.player);
}

void PlayerDisplay::Inject(Resolver& resolver) { resolver.Get(_gameSettings); }

void PlayerDisplay::RemapReferences(const CloneMap& map) {
    _rigidBody = HandleOf(map.Map(_rigidBody.Get()));
    _animator = HandleOf(map.Map(_animator.Get()));
    _pushDownParticle = HandleOf(map.Map(_pushDownParticle.Get()));
    _playerCollider = HandleOf(map.Map(_playerCollider.Get()));
    _capsuleCollider = HandleOf(map.Map(_capsuleCollider.Get()));
    _footCollider = HandleOf(map.Map(_footCollider.Get()));
    _ragDollHandler = HandleOf(map.Map(_ragDollHandler.Get()));
    _player = HandleOf(map.Map(_player.Get()));
}

}  // namespace plunge
