#include "core/GameManager.h"

#include "camera/MainCam.h"
#include "core/DataManager.h"
#include "core/ResourceManager.h"
#include "diver/DivingBoard.h"
#include "diver/Player.h"
#include "engine/world/World.h"
#include "services/ThirdPartyManager.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "ui/ingame/InGameUI.h"
#include "ui/screens/LobbyUI.h"

namespace plunge {

namespace {

// The success that moves the stored index here asks for a rating.
constexpr int kRateUsStage = 11;

}  // namespace

GameManager::GameManager(Resolver& resolver) {
    resolver.Get(_dataManager);
    resolver.Get(_stageManager);
    resolver.Get(_resourceManager);
    resolver.Get(_mainCam);
    resolver.Get(_thirdPartyManager);
    resolver.Get(_lobbyUI);
    resolver.Get(_inGameUI);
    if (World* world = resolver.TryResolve<World>()) _trace = &world->GetTrace();
    Subscribe();
}

GameManager::GameManager(const Collaborators& collaborators)
    : _dataManager(collaborators.dataManager),
      _stageManager(collaborators.stageManager),
      _resourceManager(collaborators.resourceManager),
      _mainCam(collaborators.mainCam),
      _thirdPartyManager(collaborators.thirdPartyManager),
      _lobbyUI(collaborators.lobbyUI),
      _inGameUI(collaborators.inGameUI),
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
Stage* GameManager::ActiveStage() const { return _stageManager->ActiveStage(); }
bool GameManager::PreparedStart() const { return _lobbyUI->PreparedStart(); }

void GameManager::RecordState(const char* kind, const char* value) const {
    if (_trace != nullptr && _trace->Enabled()) _trace->Record(kind, {{"value", value}});
}

void GameManager::OnStateChange(GameStates gameState) {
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
    subGameStateSubject.OnNext(SubGameStates::None);
    _stageManager->PrepareStage(CurrentStage());
    Player* previous = _activePlayer.Get();
    Player& player = _resourceManager->Player();
    _activePlayer = HandleOf(&player);
    player.Initialize(*_stageManager->ActiveStage()->standPoint);
    if (previous != nullptr) previous->DestroyPlayer();
    _mainCam->SetTarget(player.DisplayTrasform());
    _resourceManager->FillPools();
}

void GameManager::OnSubStateChange(SubGameStates state) {
    RecordState("sub_state", ToString(state));
    _subGameState = state;
    switch (state) {
        case SubGameStates::InGame_Success: {
            _thirdPartyManager->FBClearStageLog(CurrentStage());
            _thirdPartyManager->TriggerSuccess();
            _mainCam->StopFollow();
            const int next = (CurrentStage() + 1) % _stageManager->StageCount();
            SetCurrentStage(next);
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

void GameManager::EndAttempt() {
    _thirdPartyManager->TriggerLightImpact();
    _mainCam->StopFollow();
    if (Player* player = _activePlayer.Get()) player->playerStateSubject.OnNext(PlayerStates::Fail);
}

void GameManager::TryCrouch() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    Player* player = _activePlayer.Get();
    if (player == nullptr || player->PlayerState() != PlayerStates::Idle) return;
    _thirdPartyManager->PlayCrouchSound();
    ActiveStage()->divingBoard->StartBend();
    player->playerStateSubject.OnNext(PlayerStates::Crouch);
}

void GameManager::TryJump() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    _inGameUI->StopDrawGauge();
    _thirdPartyManager->TriggerHeavyImpact();
    _thirdPartyManager->PlayJumpSound();
    if (Player* player = _activePlayer.Get()) player->playerStateSubject.OnNext(PlayerStates::Jump);
    ActiveStage()->divingBoard->ReleaseBending();
}

void GameManager::TryDive() {
    if (_subGameState != SubGameStates::InGame_Play) return;
    Player* player = _activePlayer.Get();
    if (player == nullptr || player->PlayerState() != PlayerStates::Jump) return;
    _thirdPartyManager->TriggerLightImpact();
    player->playerStateSubject.OnNext(PlayerStates::Dive);
}

void GameManager::OnPlayerFlip() {
    ActiveStage()->OnFlip();
    _thirdPartyManager->PlayFlipSound();
    _thirdPartyManager->TriggerLightImpact();
}

}  // namespace plunge
