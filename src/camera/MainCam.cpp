/*
 * Eases the camera after a follower point, with the framing held in two offsets. In each physics
 * step the follower copies the target's position, the camera moves towards the follower plus the
 * position offset, then turns towards the follower plus the rotation offset. Game and player
 * states do not place the camera: they start tweens on the offsets, and the following steps pick
 * up the changed values. Inject must come before Initialize, which subscribes to the injected game
 * manager.
 */
#include "camera/MainCam.h"

#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "core/SomeUtils.h"
#include "diver/GoalWaterSurface.h"
#include "diver/Player.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "stages/Stage.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

namespace {

constexpr float kFollowFactor = 2.5f;
constexpr float kLobbyAimFactor = 100.0f;
constexpr float kAimFactor = 18.0f;
constexpr float kFieldOfView = 50.0f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Lobby framing: a diver nearer the goal than this is framed from higher up and further on.
constexpr float kNearGoalDistance = 30.0f;
constexpr float kNearGoalRaise = 10.0f;
constexpr float kNearGoalAdvance = 10.0f;
constexpr float kLobbyDistance = 20.0f;
constexpr float kLobbySeconds = 1.0f;

constexpr float kLaunchSeconds = 0.1f;
constexpr float kFlightDelay = 0.1f;
constexpr float kFlightSeconds = 3.5f;
constexpr float kEndDelay = 0.1f;
constexpr float kEndSeconds = 0.05f;
constexpr float kPullBack = 15.0f;

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kWindRatePerSpeed = 3.0f;
constexpr float kWindMaxRate = 300.0f;

glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; without the flip the blend would turn
    // the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void MainCam::Inject(Resolver& resolver) {
    resolver.Get(_settings);
    resolver.Get(_gameManager);
    resolver.Get(_playOptions);
}

void MainCam::Initialize() {
    // The builder makes the follower a child of the camera object. Left there, each camera move
    // would carry along the very point it chases.
    if (GameObject* follower = _follower.Get()) follower->GetTransform().SetParent(nullptr, true);
    _gameManager->gameStateSubject.Subscribe([this](GameStates state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
}

Transform& MainCam::CameraTransform() const { return _camera->GetTransform(); }

// The y part ignores the tilt of `t`: an offset of (-5, 3, 2) means 5 behind, 3 straight up in the
// world and 2 to the right.
glm::vec3 MainCam::getDirection(const Transform& t, glm::vec3 offset) const {
    return t.Forward() * offset.x + t.Right() * offset.z + glm::vec3(0.0f, offset.y, 0.0f);
}

void MainCam::FixedUpdate() {
    GameObject* follower = _follower.Get();
    if (follower == nullptr) return;
    // The order matters: the position step reads the follower moved here, and the aim step reads
    // the camera position just set. With no target the follower rests, but the camera goes on
    // easing.
    if (GameObject* target = _target.Get()) follower->GetTransform().SetPosition(target->GetTransform().Position());
    FollowTarget();
    LookTarget();
}

void MainCam::FollowTarget() {
    const Transform& follower = _follower->GetTransform();
    Transform& camera = CameraTransform();
    const glm::vec3 goal = follower.Position() + getDirection(follower, _posOffset);
    // With a step of 0.02 s, t is 0.05, a twentieth of the remaining way. The cap keeps a step
    // longer than 0.4 s from overshooting.
    const float t = std::min(kFollowFactor * GetWorld().GetTime().DeltaTime(), 1.0f);
    camera.SetPosition(glm::mix(camera.Position(), goal, t));
}

void MainCam::LookTarget() {
    const Transform& follower = _follower->GetTransform();
    Transform& camera = CameraTransform();
    const glm::vec3 direction = (follower.Position() - camera.Position()) + getDirection(follower, _rotOffset);
    // The camera sits exactly on its aim point; a zero vector cannot be normalised, so the old
    // rotation stays.
    if (glm::dot(direction, direction) <= 0.0f) return;
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(direction), kWorldUp);
    const float k = _gameManager->GameState() == GameStates::Lobby ? kLobbyAimFactor : kAimFactor;
    // With a step of 0.02 s the lobby factor gives 2, capped to 1, so the camera snaps to its aim;
    // otherwise t is 0.36 and it lags a little.
    const float t = std::min(k * GetWorld().GetTime().DeltaTime(), 1.0f);
    camera.SetRotation(Nlerp(camera.Rotation(), wanted, t));
}

// `speed` is a time, as the callers pass seconds: a larger value makes a slower move.
void MainCam::MoveOffset(glm::vec3 toPos, glm::vec3 toRot, float speed) {
    // A tween still running would go on writing the same offset as the new one, so both are
    // stopped first.
    if (_posTweener.IsActive()) _posTweener.Kill();
    if (_rotTweener.IsActive()) _rotTweener.Kill();
    TweenEngine& tweens = GetWorld().Tweens();
    _posTweener = tweens.To([this] { return _posOffset; }, [this](glm::vec3 value) { _posOffset = value; }, toPos, speed)
                      .SetLink(GetGameObject());
    _rotTweener = tweens.To([this] { return _rotOffset; }, [this](glm::vec3 value) { _rotOffset = value; }, toRot, speed)
                      .SetLink(GetGameObject());
}

void MainCam::OnGameStateChange(GameStates state) {
    if (state == GameStates::InGame) {
        if (Player* player = _gameManager->ActivePlayer()) {
            // Tied to the player's object and not the camera's, so the subscription goes with that
            // diver.
            player->playerStateSubject.Subscribe([this](PlayerStates playerState) { OnPlayerStateChange(playerState); })
                .AddTo(player->GetGameObject());
        }
    } else if (state == GameStates::Lobby) {
        MoveToLobbyFraming();
    }
}

void MainCam::MoveToLobbyFraming() {
    const Player* player = _gameManager->ActivePlayer();
    const Stage* stage = _gameManager->ActiveStage();
    GameObject* followerObject = _follower.Get();
    // With any of these missing the present framing stays and no mode is recorded.
    if (player == nullptr || stage == nullptr || stage->goal == nullptr || followerObject == nullptr) return;
    const Transform& follower = followerObject->GetTransform();
    glm::vec3 framed = player->DisplayTrasform().Position();
    const glm::vec3 goal = stage->goal->GetTransform().Position();
    if (glm::distance(framed, goal) < kNearGoalDistance) {
        framed = framed + glm::vec3(0.0f, kNearGoalRaise, 0.0f) + kNearGoalAdvance * glm::normalize(follower.Forward());
    }
    // Only the direction from the goal counts, the length is fixed: a framed point at (0, 30, 40)
    // from the goal gives (0, 12, 16).
    const glm::vec3 away = kLobbyDistance * glm::normalize(framed - goal);
    MoveOffset(getDirection(follower, away) + _settings->lobbyPosOffset, _settings->lobbyRotOffset, kLobbySeconds);
    RecordMode("lobby");
}

void MainCam::OnPlayerStateChange(PlayerStates state) {
    if (state == PlayerStates::Jump) {
        MoveOffset(_settings->jumpPosOffset, _settings->jumpRotOffset, kLaunchSeconds);
        RecordMode("launch");
        // The wait equals the launch tween's 0.1 s, so the slow flight move starts about where the
        // launch framing ends; MoveOffset stops whatever is left of it.
        SomeUtils::timer(*this, kFlightDelay, [this] {
            MoveOffset(_settings->divePosOffset, _settings->diveRotOffset, kFlightSeconds);
            RecordMode("flight");
        });
        return;
    }
    // Success and failure share one end framing; other states leave the camera as it is.
    if (state != PlayerStates::Fail && state != PlayerStates::Success) return;
    GameObject* follower = _follower.Get();
    if (follower == nullptr) return;
    // Kept in a field: a callback holding only `this` is stored without an allocation.
    _endPullBack = getDirection(follower->GetTransform(), -kPullBack * CameraTransform().Forward());
    // The pull-back was worked out from the camera's aim at the state change, not from its aim
    // when this timer fires.
    SomeUtils::timer(*this, kEndDelay, [this] {
        MoveOffset(_settings->divePosOffset + _endPullBack, _settings->diveRotOffset, kEndSeconds);
        RecordMode("end");
    });
}

void MainCam::SetTarget(Transform& target) {
    Camera* camera = _camera;
    // A tween of zero length. It captures the camera pointer alone and is linked to this object.
    GetWorld().Tweens().To([camera] { return camera->FieldOfView(); },
        [camera](float degrees) { camera->SetFieldOfView(degrees); }, kFieldOfView, 0.0f)
        .SetLink(GetGameObject());
    // Held as a handle, so FixedUpdate looks the body up again each step instead of keeping a raw
    // pointer to it.
    _target = target.GetGameObject().GetHandle();
    // The rotation is copied only here. FixedUpdate copies the position alone, so the offsets keep
    // the heading the body had at this call, however it spins in the air.
    if (GameObject* follower = _follower.Get()) follower->GetTransform().SetPositionAndRotation(target.Position(), target.Rotation());
}

void MainCam::StopFollow() { _target.Reset(); }

void MainCam::ShakeCamera(float time) {
    if (_playOptions->reducedMotion.Value()) return;
    DOShakePosition(CameraTransform(), time, glm::vec3(_settings->shakeForce), kShakeVibrato, kShakeRandomness, false, true);
}

void MainCam::setWindTrail(bool isActive) {
    // Reset on both start and stop, so streaks begin without speed until setWindTrailValue gives
    // one.
    windTrail->main.startSpeed = 0.0f;
    if (isActive) {
        windTrail->Play();
    } else {
        windTrail->Stop();
    }
}

void MainCam::setWindTrailValue(float startSpeed) {
    windTrail->main.startSpeed = -startSpeed;
    // For -40 the streaks get speed 40 and a rate of 120; from -100 down the rate stays at 300
    // while the speed still grows. A positive value gives a rate of 0.
    windTrail->emission.rateOverTime = std::clamp(-kWindRatePerSpeed * startSpeed, 0.0f, kWindMaxRate);
}

void MainCam::RecordMode(const char* mode) const {
    Trace& trace = GetWorld().GetTrace();
    if (trace.Enabled()) trace.Record("camera", {{"mode", mode}});
}

}  // namespace plunge
