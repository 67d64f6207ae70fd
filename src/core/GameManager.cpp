/*
 * Turns each value pushed on the two state streams into calls on the scene, the feedback hub and
 * the stored stage index. OnStateChange and OnSubStateChange first keep the new value, then act on
 * it. Entering InGame or Lobby also pushes a sub-state from inside the game-state handler. The Try
 * methods read the kept sub-state and do nothing outside InGame_Play. A success moves the stored
 * index on, and the next lobby entry builds whatever stage that index names.
 */
#include "core/GameManager.h"

#include "core/AttemptScene.h"
#include "core/DataManager.h"
#include "core/GameFeedback.h"
#include "core/ResourceManager.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

// The success that moves the stored index here asks for a rating.
constexpr int kRateUsStage = 11;

}  // namespace

GameManager::GameManager(Resolver& resolver) {
    resolver.Get(_dataManager);
    resolver.Get(_scene);
    resolver.Get(_resourceManager);
    resolver.Get(_thirdPartyManager);
    // Without a World, _trace stays null and RecordState does nothing.
    if (World* world = resolver.TryResolve<World>()) _trace = &world->GetTrace();
    // Subscribed last, because the handlers use the collaborators without checking them for null.
    Subscribe();
}

GameManager::GameManager(const Collaborators& collaborators)
    : _dataManager(collaborators.dataManager),
      _scene(collaborators.scene),
      _resourceManager(collaborators.resourceManager),
      _thirdPartyManager(collaborators.feedback),
      _trace(collaborators.trace) {
    Subscribe();
}

void GameManager::Subscribe() {
    // Never ended: the streams and this object live as long as the scene.
    gameStateSubject.Subscribe([this](const GameStates& state) { OnStateChange(state); });
    subGameStateSubject.Subscribe([this](const SubGameStates& state) { OnSubStateChange(state); });
}

int GameManager::CurrentStage() const { return _dataManager->CurrentStage(); }
void GameManager::SetCurrentStage(int value) { _dataManager->SetCurrentStage(value); }
Stage* GameManager::ActiveStage() const { return _scene->ActiveStage(); }
bool GameManager::PreparedStart() const { return _scene->PreparedStart(); }

// Enabled() is asked first so that a disabled trace costs no building of the field list.
void GameManager::RecordState(const char* kind, const char* value) const {
    if (_trace != nullptr && _trace->Enabled()) _trace->Record(kind, {{"value", value}});
}

void GameManager::OnStateChange(GameStates gameState) {
    // Recorded before acting, so the trace shows this change ahead of any sub-state change it
    // causes.
    RecordState("game_state", ToString(gameState));
    _gameState = gameState;
    switch (gameState) {
        case GameStates::InGame:
            _thirdPartyManager->TriggerSelection();
            subGameStateSubject.OnNext(SubGameStates::InGame_Play);
            _thirdPartyManager->FBGameTryLog(CurrentStage());
            break;
        case GameStates::Lobby:
            EnterLobby();
            break;
        case GameStates::GameLoading:
            break;
    }
}

void GameManager::EnterLobby() {
    _thirdPartyManager->TriggerSelection();
    // Leaves InGame_Play before the divers are swapped, which makes the Try methods refuse input.
    subGameStateSubject.OnNext(SubGameStates::None);
    _scene->PrepareStage(CurrentStage());
    Player* previous = _activePlayer.Get();
    _activePlayer = _scene->MakePlayer();
    Player& player = *_activePlayer;
    _scene->InitializePlayer(player);
    // The old diver goes only after _activePlayer holds its initialized successor, so
    // ActivePlayer() does not lead to the one being destroyed. The first lobby entry has no
    // previous diver.
    if (previous != nullptr) _scene->DestroyPlayer(*previous);
    _scene->FollowPlayer(player);
    _resourceManager->FillPools();
}

void GameManager::OnSubStateChange(SubGameStates state) {
    RecordState("sub_state", ToString(state));
    _subGameState = state;
    switch (state) {
        case SubGameStates::InGame_Success: {
            // Logged before the index moves, so the event carries the stage just cleared.
            _thirdPartyManager->FBClearStageLog(CurrentStage());
            _thirdPartyManager->TriggerSuccess();
            _scene->StopFollow();
            // Wraps after the last stage: with 20 stages, index 19 gives 20 % 20 = 0. StageCount()
            // must not be 0.
            const int next = (CurrentStage() + 1) % _scene->StageCount();
            SetCurrentStage(next);
            // Compares the new index, so clearing index 10 asks, provided there are more than 11
            // stages; with exactly 11, next wraps to 0.
            if (next == kRateUsStage) _thirdPartyManager->ShowRateUs();
            break;
        }
        case SubGameStates::InGame_Fail:
        case SubGameStates::InGame_Retry:
            EndAttempt();
            break;
        case SubGameStates::None:
        case SubGameStates::Loading:
        case SubGameStates::InGame_Play:
            break;
    }
}

// Leaves the stored index alone, so the next lobby entry prepares the same stage again.
void GameManager::EndAttempt() {
    _thirdPartyManager->TriggerLightImpact();
    _scene->StopFollow();
    if (Player* player = _activePlayer.Get()) _scene->PushPlayerState(*player, PlayerStates::Fail);
}

void GameManager::TryCrouch() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    Player* player = _activePlayer.Get();
    // Checked before any effect, so a refused crouch makes no sound and starts no bend.
    if (player == nullptr || _scene->PlayerState(*player) != PlayerStates::Idle) return;
    _thirdPartyManager->PlayCrouchSound();
    _scene->StartBend();
    _scene->PushPlayerState(*player, PlayerStates::Crouch);
}

void GameManager::TryJump() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    _scene->StopDrawGauge();
    _thirdPartyManager->TriggerHeavyImpact();
    _thirdPartyManager->PlayJumpSound();
    // A missing diver skips only this push; the bend is still released below.
    if (Player* player = _activePlayer.Get()) _scene->PushPlayerState(*player, PlayerStates::Jump);
    _scene->ReleaseBending();
}

void GameManager::TryDive() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    Player* player = _activePlayer.Get();
    // A dive can only follow a jump; from any other diver state the call has no effect.
    if (player == nullptr || _scene->PlayerState(*player) != PlayerStates::Jump) return;
    _thirdPartyManager->TriggerLightImpact();
    _scene->PushPlayerState(*player, PlayerStates::Dive);
}

void GameManager::OnPlayerFlip() {
    _scene->OnFlip();
    _thirdPartyManager->PlayFlipSound();
    _thirdPartyManager->TriggerLightImpact();
}

}  // namespace plunge
