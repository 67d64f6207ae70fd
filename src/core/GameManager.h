#pragma once

#include "core/GameStates.h"
#include "core/SubGameStates.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Resolver.h"

namespace plunge {

class AttemptScene;
class DataManager;
class GameFeedback;
class Player;
class ResourceManager;
class Stage;
class Trace;

// The flow controller: owns the game-state and sub-state streams and is their first subscriber,
// prepares the stage and a fresh diver at every lobby entry, and carries the guarded diver
// actions that the touch input calls. A plain object made once by the container. It reaches the
// stage, diver, camera and screens only through AttemptScene, and the hub through GameFeedback.
class GameManager {
public:
    // The collaborators, all owned by the scene or the container.
    struct Collaborators {
        DataManager* dataManager = nullptr;
        AttemptScene* scene = nullptr;
        ResourceManager* resourceManager = nullptr;
        GameFeedback* feedback = nullptr;
        Trace* trace = nullptr;
    };

    explicit GameManager(Resolver& resolver);
    explicit GameManager(const Collaborators& collaborators);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Subject<GameStates> gameStateSubject;
    Subject<SubGameStates> subGameStateSubject;

    GameStates GameState() const { return _gameState; }
    SubGameStates SubGameState() const { return _subGameState; }
    // Read from and written to the store on every call.
    int CurrentStage() const;
    void SetCurrentStage(int value);
    Stage* ActiveStage() const;
    Player* ActivePlayer() const { return _activePlayer.Get(); }
    bool PreparedStart() const;

    void TryCrouch();
    void TryJump();
    void TryDive();
    // Once per completed flip of the diver.
    void OnPlayerFlip();

private:
    void Subscribe();
    void OnStateChange(GameStates gameState);
    void OnSubStateChange(SubGameStates state);
    void EnterLobby();
    void EndAttempt();
    void RecordState(const char* kind, const char* value) const;

    DataManager* _dataManager = nullptr;
    AttemptScene* _scene = nullptr;
    ResourceManager* _resourceManager = nullptr;
    GameFeedback* _thirdPartyManager = nullptr;
    Trace* _trace = nullptr;
    Handle<Player> _activePlayer;
    GameStates _gameState = GameStates::GameLoading;
    SubGameStates _subGameState = SubGameStates::None;
};

}  // namespace plunge
