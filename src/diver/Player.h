#pragma once

#include "core/PlayerStates.h"
#include "engine/reactive/Subject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace plunge {

class DiveStages;
class DiverCamera;
class GameManager;
class GameSettings;
class PlayerDisplay;
class PlayerFire;
class SpriteRenderer;
class ThirdPartyManager;
class Transform;

// The diver's state machine, on the root of the diver asset. Its own handler on the
// player-state stream runs each state's entry actions on the body; while airborne it counts
// flips, rolls the body and draws the shadow every frame; while crouching it ticks haptics.
class Player : public Component {
public:
    // The objects of the diver asset this state machine drives.
    struct Parts {
        PlayerDisplay* playerDisplay = nullptr;
        PlayerFire* playerFire = nullptr;
        SpriteRenderer* playerShadow = nullptr;
    };

    // The player-state stream; this component's own handler is its first subscriber.
    Subject<PlayerStates> playerStateSubject;

    PlayerStates PlayerState() const { return _playerState; }
    // The body's transform, which the camera follows.
    Transform& DisplayTrasform() const;
    float PlayerAngle() const { return _playerLastAngle; }
    PlayerDisplay& Display() const { return *_playerDisplay; }

    // Places the body at `startPos` (world position and rotation), then pushes Idle.
    void Initialize(Transform& startPos);
    // Destroys the whole diver; subscriptions tied to it end.
    void DestroyPlayer();
    // true switches the body's main sphere collider off.
    void SetPlayerColliderDisable(bool enabled);
    void ShowPlayerFire();

    void SetParts(const Parts& parts);
    void Inject(Resolver& resolver) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    // Airborne only: wind trail, flip test, roll torque, shadow.
    void LateUpdate() override;

private:
    static constexpr float kFlipEnterAbove = 300.0f;
    static constexpr float kFlipExitBelow = 60.0f;
    static constexpr std::size_t kSubscribersTiedInPlay = 4;

    void OnPlayerStateChange(PlayerStates state);
    void OnPlayerFlip();
    void DrawPlayerShadow();
    Routine VibrateCoroutine();

    GameSettings* _gameSettings = nullptr;
    GameManager* _gameManager = nullptr;
    DiveStages* _stageManager = nullptr;
    ThirdPartyManager* _thirdPartyManager = nullptr;
    DiverCamera* _mainCam = nullptr;
    Handle<PlayerDisplay> _playerDisplay;
    Handle<PlayerFire> _playerFire;
    Handle<SpriteRenderer> _playerShadow;
    PlayerStates _playerState = PlayerStates::Idle;
    float _playerLastAngle = 0.0f;
    RoutineHandle _vibrateCoroutine;
    int _continueFlipCount = 0;
};

}  // namespace plunge
