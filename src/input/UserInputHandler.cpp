/*
 * Routes finger events through one of two subscription pairs. The normal pair reads the game and
 * player states at the moment of the event and acts through GameManager, the player's state stream
 * and the gauge. The tutorial pair reports on fingerStateSubject and leaves the diver's state
 * alone, apart from stopping the gauge. SetTutorial swaps the pairs. The handlers use the injected
 * pointers, so Inject has to run before a finger event arrives.
 */
#include "input/UserInputHandler.h"

#include "core/GameManager.h"
#include "core/PlayOptions.h"
#include "diver/Player.h"
#include "engine/input/FingerSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/world/World.h"
#include "ui/ingame/InGameUI.h"

namespace plunge {

void UserInputHandler::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_inGameUI);
    resolver.Get(_playOptions);
}

void UserInputHandler::Awake() { SubscribeNormal(); }

void UserInputHandler::SubscribeNormal() {
    // A second subscription of the same pair would act twice on one finger.
    _fingerDown.Dispose();
    _fingerUp.Dispose();
    FingerSource& fingers = GetWorld().Fingers();
    _fingerDown = fingers.onFingerDown.Subscribe([this](const Finger& finger) { OnFingerDown(finger); });
    _fingerUp = fingers.onFingerUp.Subscribe([this](const Finger& finger) { OnFingerUp(finger); });
    _fingerDown.AddTo(GetGameObject());
    _fingerUp.AddTo(GetGameObject());
}

void UserInputHandler::SubscribeTutorial() {
    _tutorialFingerDown.Dispose();
    _tutorialFingerUp.Dispose();
    FingerSource& fingers = GetWorld().Fingers();
    _tutorialFingerDown = fingers.onFingerDown.Subscribe([this](const Finger& finger) { OnTutorialFingerDown(finger); });
    _tutorialFingerUp = fingers.onFingerUp.Subscribe([this](const Finger& finger) { OnTutorialFingerUp(finger); });
    _tutorialFingerDown.AddTo(GetGameObject());
    _tutorialFingerUp.AddTo(GetGameObject());
}

void UserInputHandler::SetTutorial(bool isActive) {
    if (isActive) {
        _fingerDown.Dispose();
        _fingerUp.Dispose();
        SubscribeTutorial();
        // The tutorial starts inside the touch that began the crouch.
        _tapHeld = true;
        // Goes out once the tutorial pair is in place, so listeners start from None before the
        // first tutorial finger event.
        fingerStateSubject.OnNext(FingerStates::None);
        return;
    }
    SubscribeNormal();
    _tutorialFingerDown.Dispose();
    _tutorialFingerUp.Dispose();
}

// Read anew for each finger event, so a changed option applies from the next one.
bool UserInputHandler::TapMode() const { return _playOptions->tapMode.Value(); }

void UserInputHandler::OnFingerDown(const Finger& finger) {
    // Lobby and result buttons take this finger instead.
    if (finger.isOverGui) return;
    const Player* player = _gameManager->ActivePlayer();
    // In tap mode a touch in Crouch or Roll stands for the lift and goes to Release. In Idle, Jump
    // or Dive it goes on to Press.
    const bool held = player != nullptr && _gameManager->GameState() == GameStates::InGame &&
                      (player->PlayerState() == PlayerStates::Crouch || player->PlayerState() == PlayerStates::Roll);
    if (TapMode() && held) {
        Release();
        return;
    }
    Press(finger);
}

void UserInputHandler::OnFingerUp(const Finger& finger) {
    (void)finger;
    // Unlike a touch, a lift is acted on over the GUI too, so a crouch or roll ends wherever the
    // finger leaves the screen.
    if (!TapMode()) Release();
}

void UserInputHandler::Press(const Finger& finger) {
    if (_gameManager->PreparedStart() && _gameManager->GameState() == GameStates::Lobby) {
        // GameManager answers first: the sub-state is InGame_Play when this returns.
        _gameManager->gameStateSubject.OnNext(GameStates::InGame);
    }
    // The state is read again because the emission above may have changed it: one touch in the
    // prepared lobby can start the attempt and go on to the Idle case below.
    if (_gameManager->GameState() != GameStates::InGame) return;
    Player* player = _gameManager->ActivePlayer();
    if (player == nullptr) return;
    switch (player->PlayerState()) {
        case PlayerStates::Idle:
            _inGameUI->StartDrawGauge(finger.screenPosition);
            _gameManager->TryCrouch();
            break;
        case PlayerStates::Jump:
        case PlayerStates::Dive:
            player->playerStateSubject.OnNext(PlayerStates::Roll);
            break;
        default:
            break;
    }
}

void UserInputHandler::Release() {
    if (_gameManager->GameState() != GameStates::InGame) return;
    Player* player = _gameManager->ActivePlayer();
    if (player == nullptr) return;
    // States without a case ignore the lift, so one whose touch went to a button does nothing in
    // Idle.
    switch (player->PlayerState()) {
        case PlayerStates::Roll:
            player->playerStateSubject.OnNext(PlayerStates::Dive);
            break;
        case PlayerStates::Crouch:
            _gameManager->TryJump();
            break;
        default:
            break;
    }
}

void UserInputHandler::OnTutorialFingerDown(const Finger& finger) {
    // Returning before the flip below keeps a tap on a button from upsetting the alternation.
    if (finger.isOverGui) return;
    if (TapMode()) {
        // SetTutorial leaves this true, so the first tap makes it false and goes out as FingerUp,
        // the second makes it true and goes out as FingerDown.
        _tapHeld = !_tapHeld;
        if (!_tapHeld) {
            TutorialRelease();
            return;
        }
    }
    fingerStateSubject.OnNext(FingerStates::FingerDown);
}

void UserInputHandler::OnTutorialFingerUp(const Finger& finger) {
    (void)finger;
    if (!TapMode()) TutorialRelease();
}

void UserInputHandler::TutorialRelease() {
    fingerStateSubject.OnNext(FingerStates::FingerUp);
    // The state is read after the emission, because a listener may answer FingerUp with the jump.
    // The gauge stops only if the player is in Jump by then.
    Player* player = _gameManager->ActivePlayer();
    if (player != nullptr && player->PlayerState() == PlayerStates::Jump) _inGameUI->StopDrawGauge();
}

}  // namespace plunge
