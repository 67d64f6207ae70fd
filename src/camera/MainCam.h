#pragma once

#include "diver/DiverCamera.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace plunge {

class Camera;
class GameManager;
class PlayOptions;
class ParticleSystem;
enum class GameStates;
enum class PlayerStates;

// The game's camera controller. It chases a follower point that copies the diver's position
// every physics step; the framing is two offsets read in the follower's frame (x forward, z
// right, y world up), and a framing change tweens those offsets.
class MainCam : public Component, public IInitializable, public DiverCamera {
public:
    // The camera's tuning record; every value comes from the settings asset.
    struct Settings {
        float shakeForce = 0.0f;  // world units, on every axis
        glm::vec3 lobbyPosOffset{0.0f};
        glm::vec3 lobbyRotOffset{0.0f};
        glm::vec3 divePosOffset{0.0f};
        glm::vec3 diveRotOffset{0.0f};
        glm::vec3 jumpPosOffset{0.0f};
        glm::vec3 jumpRotOffset{0.0f};
    };

    // What the scene sets: the follower point, the camera whose field of view is set, and the
    // wind-streak effect.
    MainCam(Transform& follower, Camera& camera, ParticleSystem& windTrail)
        : windTrail(&windTrail), _follower(follower.GetGameObject().GetHandle()), _camera(&camera) {}

    ParticleSystem* windTrail;

    void Inject(Resolver& resolver) override;
    // Takes the follower out of its parent and listens to the game state.
    void Initialize() override;

    // At every lobby entry, with the new diver's body: field of view 50, follower on the body.
    void SetTarget(Transform& target);
    // The follower stays where it is; the camera keeps easing around it.
    void StopFollow();
    // Shakes the camera's position for `time` seconds with the settings' strength, unless the
    // player asked for reduced motion.
    void ShakeCamera(float time = kDefaultShakeTime) override;
    void setWindTrail(bool isActive) override;
    // Called with -|vy| of the falling body: start speed |vy|, rate 3|vy| up to 300 a second.
    void setWindTrailValue(float startSpeed) override;
    // `offset` read in `t`'s frame, in world space.
    glm::vec3 getDirection(const Transform& t, glm::vec3 offset) const;

    glm::vec3 PosOffset() const { return _posOffset; }
    glm::vec3 RotOffset() const { return _rotOffset; }

protected:
    void FixedUpdate() override;

private:
    void OnGameStateChange(GameStates state);
    void OnPlayerStateChange(PlayerStates state);
    void FollowTarget();
    void LookTarget();
    void MoveOffset(glm::vec3 toPos, glm::vec3 toRot, float speed = 2.0f);
    void MoveToLobbyFraming();
    // Records the framing in the trace.
    void RecordMode(const char* mode) const;
    Transform& CameraTransform() const;

    Settings* _settings = nullptr;
    GameManager* _gameManager = nullptr;
    PlayOptions* _playOptions = nullptr;
    Handle<GameObject> _follower;
    Camera* _camera;
    Handle<GameObject> _target;
    glm::vec3 _posOffset{0.0f};
    glm::vec3 _rotOffset{0.0f};
    glm::vec3 _endPullBack{0.0f};  // how far the camera backs off once the attempt has ended
    Tween _posTweener;
    Tween _rotTweener;
};

}  // namespace plunge
