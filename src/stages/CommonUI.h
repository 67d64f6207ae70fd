#pragma once

#include "core/GameStates.h"
#include "core/SubGameStates.h"
#include "engine/di/Lifecycle.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resolver.h"

#include <vector>

namespace plunge {

class GameManager;
class MapProgressUI;
class MissionBoxUI;
class RectTransform;

// The mission boxes and the map-progress bar, driven by the two state streams.
class CommonUI : public Component, public IInitializable {
public:
    // Stage indices whose lobby shows the goal hint.
    static constexpr int kGoalTutorialStages[] = {1, 15, 30};

    void Inject(Resolver& resolver) override;
    void Initialize() override;

    // Set in the scene.
    void Setup(std::vector<MissionBoxUI*> missionBoxUIs, RectTransform* goalTutorial, MapProgressUI& mapProgressUI);
    int BoxCount() const { return static_cast<int>(_missionBoxUIs.size()); }

    void DrawMissionBox(int idx, int score, int type);

private:
    void OnGameStateChange(GameStates state);
    void OnSubGameStateChange(SubGameStates state);
    void DrawMissionBoxes();

    GameManager* _gameManager = nullptr;
    std::vector<MissionBoxUI*> _missionBoxUIs;
    RectTransform* _goalTutorial = nullptr;
    MapProgressUI* _mapProgressUI = nullptr;
    std::vector<Subscription> _subscriptions;
};

}  // namespace plunge
