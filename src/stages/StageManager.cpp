/*
 * Shows one stage at a time out of those placed in the scene. Initialize gathers the stages below
 * this object and hides them with the maps; PrepareStage then looks a stage up by key, hides the
 * previous one and activates the new one. A change of the designer control does not call
 * PrepareStage itself: it stores the index and pushes Lobby.
 */
#include "stages/StageManager.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefRules.h"
#include "core/ResourceManager.h"
#include "diver/DivingBoard.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "stages/Map.h"
#include "stages/Stage.h"

#include <algorithm>

namespace plunge {

void StageManager::Inject(Resolver& resolver) {
    resolver.Get(_resourceManager);
    resolver.Get(_dataManager);
    resolver.Get(_gameManager);
}

DiveStage* StageManager::ActiveDiveStage() const { return _activeStage; }

void StageManager::Initialize() {
    _stageList = GetGameObject().GetComponentsInChildren<Stage>();
    for (Stage* stage : _stageList) stage->DeActivateStage();
    for (Map* map : _mapList) map->GetGameObject().SetActive(false);
}

void StageManager::Start() {
    // The first value delivered is dropped, so that only a later one stores an index and pushes
    // Lobby.
    _customSubscription = Skip(_customStage, 1).Subscribe([this](const int& value) { OnCustomStage(value); });
}

void StageManager::OnCustomStage(int value) {
    _dataManager->SetCurrentStage(value);
    _gameManager->gameStateSubject.OnNext(GameStates::Lobby);
}

void StageManager::PrepareStage(int key) {
    if (_stageList.empty()) return;
    auto found = std::find_if(_stageList.begin(), _stageList.end(), [key](const Stage* s) { return s->key == key; });
    Stage* stage = found != _stageList.end() ? *found : _stageList.front();
    if (found == _stageList.end()) {
        // The count itself is where the skip and the stepper leave the index after the last stage.
        if (key != StageCount()) {
            GetWorld().GetTrace().Log("prefs: " + PrefRules::Refusal("currentStage", std::to_string(key), StageCount()) +
                                      "; playing the first stage");
        }
        // With stages keyed 0 to 9, key 10 gets here silently and key 12 after a log line; both
        // store 0, so the saved index agrees with the fallback.
        _gameManager->SetCurrentStage(0);
    }
    if (_activeStage != nullptr) {
        _activeStage->DeActivateStage();
        // A map shared by both stages stays active; only a change of map hides the old one.
        if (_activeStage->map != stage->map) _activeStage->map->GetGameObject().SetActive(false);
    }
    _activeStage = stage;
    stage->map->GetGameObject().SetActive(true);
    stage->ActivateStage(_resourceManager->DivingBoard());
}

}  // namespace plunge
