#pragma once

#include "diver/DiveStages.h"
#include "engine/di/Lifecycle.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resolver.h"

#include <vector>

namespace plunge {

class DataManager;
class GameManager;
class Map;
class ResourceManager;
class Stage;

// The catalogue: collects every stage below it at set-up, hides them all, and at each lobby
// entry shows the one stage whose key is asked for, with its map and a new board.
class StageManager : public Component, public IInitializable, public DiveStages {
public:
    void Inject(Resolver& resolver) override;
    // Hides every stage and map.
    void Initialize() override;

    Stage* ActiveStage() const { return _activeStage; }
    DiveStage* ActiveDiveStage() const override;
    int StageCount() const { return static_cast<int>(_stageList.size()); }
    const std::vector<Stage*>& Stages() const { return _stageList; }

    // The first stage keyed `key` (or the first stage, storing index 0) with a new board.
    void PrepareStage(int key);

    // Set in the scene: every map, each at the place of its idx.
    void SetMapList(std::vector<Map*> maps) { _mapList = std::move(maps); }
    const std::vector<Map*>& MapList() const { return _mapList; }
    // The designer control: a change stores the index and pushes Lobby.
    ReactiveProperty<int>& CustomStage() { return _customStage; }

protected:
    void Start() override;

private:
    void OnCustomStage(int value);

    ResourceManager* _resourceManager = nullptr;
    DataManager* _dataManager = nullptr;
    GameManager* _gameManager = nullptr;
    std::vector<Map*> _mapList;
    ReactiveProperty<int> _customStage;
    std::vector<Stage*> _stageList;
    Stage* _activeStage = nullptr;
    Subscription _customSubscription;
};

}  // namespace plunge
