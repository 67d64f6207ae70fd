/*
 * Walks the player through a dive by stopping time with a prompt and restarting it on the finger
 * action asked for. The game state switches the object on and picks up the stage's board and
 * diver. Update then watches the bend, flips and angle for moments to pause, and the finger
 * handlers answer according to the diver's state. _step1 records that the bend was enough to jump,
 * _step2 that the flips and angle were right for the dive pose; once set, both stay set.
 */
#include "input/TutorialUI.h"

#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "input/FingerStates.h"
#include "input/UserInputHandler.h"
#include "stages/Stage.h"

namespace plunge {

TutorialUI::TutorialUI(const Elements& elements)
    : _infoPanel(elements.infoPanel), _infoText(elements.infoText),
      _userInputHandler(HandleOf(elements.userInputHandler)), _requiredForce(elements.requiredForce),
      _requiredFlip(elements.requiredFlip) {}

void TutorialUI::Inject(Resolver& resolver) { resolver.Get(_gameManager); }

// The subscriptions are tied to the GameObject and not to its active state, because the game-state
// one must still arrive while the object is inactive to switch it on again.
void TutorialUI::Initialize() {
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnChangeGameState(state); })
        .AddTo(GetGameObject());
    _userInputHandler->fingerStateSubject
        .Subscribe([this](const FingerStates& state) { OnChangeFingerState(state); })
        .AddTo(GetGameObject());
}

void TutorialUI::OnEnable() {
    if (_userInputHandler) _userInputHandler->SetTutorial(true);
}

void TutorialUI::OnDisable() {
    if (_userInputHandler) _userInputHandler->SetTutorial(false);
}

void TutorialUI::OnChangeGameState(GameStates state) {
    // Whatever the state, a pause left running would stop the next screen's time.
    EndPause();
    if (state != GameStates::InGame || _gameManager->CurrentStage() != kTutorialStage) {
        GetGameObject().SetActive(false);
        // With no diver held, both finger handlers return at once.
        _activeDivingBoard.Reset();
        _activePlayer.Reset();
        return;
    }
    GetGameObject().SetActive(true);
    _infoPanel->SetActive(false);
    Stage* stage = _gameManager->ActiveStage();
    _activeDivingBoard = HandleOf(stage != nullptr ? stage->divingBoard : nullptr);
    _activePlayer = HandleOf(_gameManager->ActivePlayer());
}

void TutorialUI::Update() {
    if (!AttemptRunning()) {
        EndPause();
        return;
    }
    Player& player = *_activePlayer;
    // Set by the flip timer when it fired during Jump; the prompt is given in the first update
    // that finds the diver in Dive.
    if (_flipPromptAtDive && player.PlayerState() == PlayerStates::Dive) {
        _flipPromptAtDive = false;
        Pause(kPressToFlip);
    }
    if (!_step1 && _activeDivingBoard && _activeDivingBoard->GetBendPercent() > _requiredForce) {
        _step1 = true;
        Pause(kReleaseToJump);
    }
    if (_step2) return;
    Stage* stage = _gameManager->ActiveStage();
    if (stage == nullptr || stage->Flip() <= _requiredFlip) return;
    const float angle = player.PlayerAngle();
    // Both bounds are exclusive. With a required flip of 1, a count of 2 at 45 degrees passes,
    // while a count of 1 or an angle of 40 does not.
    if (!(angle > kDiveAngleLow && angle < kDiveAngleHigh)) return;
    _step2 = true;
    if (player.PlayerState() == PlayerStates::Roll) Pause(kReleaseToDive);
}

void TutorialUI::OnChangeFingerState(FingerStates state) {
    if (state == FingerStates::FingerDown) OnFingerDown();
    if (state == FingerStates::FingerUp) OnFingerUp();
}

void TutorialUI::OnFingerDown() {
    if (!_activePlayer) return;
    Player& player = *_activePlayer;
    // Answers the Need More Power pause: a new press lets time run so the player can try again.
    if (!_step1 && player.PlayerState() == PlayerStates::Crouch) Resume();
    if (player.PlayerState() == PlayerStates::Dive) {
        // After step two a new press stops time until the finger lifts, instead of starting
        // another roll.
        if (_step2) {
            Pause(kDivePoseBeforeEnter);
        } else {
            Resume();
            player.playerStateSubject.OnNext(PlayerStates::Roll);
        }
    }
    if (player.PlayerState() == PlayerStates::Roll) Resume();
}

void TutorialUI::OnFingerUp() {
    if (!_activePlayer) return;
    Player& player = *_activePlayer;
    if (player.PlayerState() == PlayerStates::Crouch) {
        if (_step1) {
            // Time runs before the jump, which reads the bend held at the pause.
            GetWorld().GetTime().SetTimeScale(1.0f);
            _gameManager->TryJump();
            _infoPanel->SetActive(false);
            SomeUtils::timer(*this, kFlipPromptDelay, [this] { OnFlipPromptTimer(); });
        } else {
            Pause(kNeedMorePower);
        }
    }
    if (player.PlayerState() == PlayerStates::Roll) {
        // Letting go before step two stops time until the finger is down again; after it, the
        // release turns the roll into the dive.
        if (_step2) {
            Resume();
            player.playerStateSubject.OnNext(PlayerStates::Dive);
        } else {
            Pause(kPressToFlip);
        }
    }
    if (player.PlayerState() == PlayerStates::Dive) Resume();
}

void TutorialUI::OnFlipPromptTimer() {
    if (!AttemptRunning()) return;
    switch (_activePlayer->PlayerState()) {
        case PlayerStates::Dive:
            Pause(kPressToFlip);
            break;
        case PlayerStates::Jump:
            // Still on the board's throw: no finger could answer yet, so wait for the flight.
            _flipPromptAtDive = true;
            break;
        default:
            break;
    }
}

bool TutorialUI::AttemptRunning() const {
    if (_gameManager->SubGameState() != SubGameStates::InGame_Play || !_activePlayer) return false;
    const PlayerStates state = _activePlayer->PlayerState();
    return state != PlayerStates::Success && state != PlayerStates::Fail;
}

void TutorialUI::Pause(const char* text) {
    if (!AttemptRunning()) return;
    GetWorld().GetTime().SetTimeScale(0.0f);
    _infoText->SetText(text);
    _infoPanel->SetActive(true);
}

void TutorialUI::Resume() {
    GetWorld().GetTime().SetTimeScale(1.0f);
    _infoPanel->SetActive(false);
}

void TutorialUI::EndPause() {
    // Without this, a prompt still waiting from one attempt would stop time in the next one's
    // Dive.
    _flipPromptAtDive = false;
    Resume();
}

}  // namespace plunge
