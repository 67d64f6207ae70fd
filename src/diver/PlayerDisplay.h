#pragma once

#include "core/PlayerStates.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace plunge {

class Animator;
class CapsuleCollider;
class GameSettings;
class ParticleSystem;
class Player;
class RagDollHandler;
class Rigidbody;
class SphereCollider;

// The diver's body: rigid body, colliders, animator and the push-down effect. Prepares the
// launch at the jump, launches when the body leaves the board's launch volume, turns the body
// in the air and reads its pitch for flips and for the entry accuracy.
class PlayerDisplay : public Component, public PhysicsListener {
public:
    // The objects of the diver asset the body drives.
    struct Parts {
        Rigidbody* rigidBody = nullptr;
        Animator* animator = nullptr;
        int danceCount = 1;
        ParticleSystem* pushDownParticle = nullptr;
        SphereCollider* playerCollider = nullptr;
        CapsuleCollider* capsuleCollider = nullptr;
        SphereCollider* footCollider = nullptr;
        RagDollHandler* ragDollHandler = nullptr;
        Player* player = nullptr;
    };

    static constexpr int kLaunchVolumeLayer = 11;
    static constexpr int kFlightLayer = 9;
    static constexpr float kMinPower = 0.2f;

    void SetPositionByTransform(Transform& startPos);
    // At the crouch: locks the horizontal position, so the body rides the bending board down and
    // cannot slide off its tilted tip however long the finger holds.
    void HoldOnBoard();
    // At the jump: locks the horizontal position and stores the launch vector per unit force.
    void SetForce(float percent);
    // Every airborne frame: the drag, and an acceleration torque about the body's right axis.
    void RollingPlayer(float drag, float rotForce = 0.0f);
    // 0..10 from the pitch at water entry.
    int GetAccuracy() const;
    void PlayAnimationByState(PlayerStates state);
    void PlayDance();
    void PlayPushDownParticle();
    void StopPushDownParticle();
    void SetKinematic();
    // Sinks the frozen body 12 units over 2 s.
    void SetSlowDown();

    float VelocityY() const;
    // The pitch reading: asin(-forward.y) in degrees, in 0..360.
    float FlipRotationX() const;
    SphereCollider& PlayerCollider() const { return *_playerCollider; }
    Animator& GetAnimator() const { return *_animator; }
    Rigidbody& Body() const { return *_rigidBody; }
    glm::vec3 JumpDirection() const { return _jumpDirection; }
    bool Jumped() const { return _jumped; }

    // Leaving the launch volume after the jump launches the body, once.
    void OnTriggerExit(Collider& other) override;

    void SetParts(const Parts& parts);
    void Inject(Resolver& resolver) override;
    void RemapReferences(const CloneMap& map) override;

private:
    static constexpr float kSlowDownDepth = 12.0f;
    static constexpr float kSlowDownTime = 2.0f;

    void Launch();

    GameSettings* _gameSettings = nullptr;
    Handle<Rigidbody> _rigidBody;
    Handle<Animator> _animator;
    int _danceCount = 1;
    Handle<ParticleSystem> _pushDownParticle;
    Handle<SphereCollider> _playerCollider;
    Handle<CapsuleCollider> _capsuleCollider;
    Handle<SphereCollider> _footCollider;
    Handle<RagDollHandler> _ragDollHandler;
    Handle<Player> _player;
    glm::vec3 _jumpDirection{0.0f, 1.0f, 0.0f};
    bool _jumped = false;
    Tween _slowDown;
};

}  // namespace plunge
