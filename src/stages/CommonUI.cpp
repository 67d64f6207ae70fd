/*
 * Keeps the mission boxes, goal hint and map progress in step with the game's state. A Lobby state
 * redraws them all for the current stage, success fills the bar, and DrawMissionBox updates one
 * box at a time. Setup must come before the first state arrives, because the handlers use the
 * parts it stores.
 */
#include "stages/CommonUI.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "stages/MapProgressUI.h"
#include "stages/MissionBoxUI.h"
#include "stages/Stage.h"

#include <algorithm>
#include <iterator>

namespace plunge {

void CommonUI::Inject(Resolver& resolver) { resolver.Get(_gameManager); }

void CommonUI::Setup(std::vector<MissionBoxUI*> missionBoxUIs, RectTransform* goalTutorial, MapProgressUI& mapProgressUI) {
    _missionBoxUIs = std::move(missionBoxUIs);
    _goalTutorial = goalTutorial;
    _mapProgressUI = &mapProgressUI;
}

void CommonUI::Initialize() {
    // Stays subscribed while hidden: GameLoading switches this object off, and the next Lobby must
    // still get through to switch it on again.
    _subscriptions.push_back(_gameManager->gameStateSubject.Subscribe([this](const GameStates& s) { OnGameStateChange(s); }));
    _subscriptions.push_back(
        _gameManager->subGameStateSubject.Subscribe([this](const SubGameStates& s) { OnSubGameStateChange(s); }));
}

void CommonUI::OnGameStateChange(GameStates state) {
    switch (state) {
        case GameStates::Lobby:
            // Drawn before the object is shown, so the previous stage's boxes do not appear first.
            DrawMissionBoxes();
            _mapProgressUI->DrawMapProgress(_gameManager->CurrentStage());
            GetGameObject().SetActive(true);
            break;
        case GameStates::InGame:
            GetGameObject().SetActive(true);
            break;
        case GameStates::GameLoading:
            GetGameObject().SetActive(false);
            break;
    }
}

void CommonUI::OnSubGameStateChange(SubGameStates state) {
    if (state == SubGameStates::InGame_Success) _mapProgressUI->FillProgress(_gameManager->CurrentStage());
}

void CommonUI::DrawMissionBoxes() {
    // All go off first, so a stage with two missions does not keep the third box of the one
    // before.
    for (MissionBoxUI* box : _missionBoxUIs) box->GetGameObject().SetActive(false);
    const Stage* stage = _gameManager->ActiveStage();
    // Missions beyond the available boxes are not drawn: four missions with three boxes draw the
    // first three.
    const std::size_t count = std::min(stage->missions.size(), _missionBoxUIs.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Mission& mission = stage->missions[i];
        _missionBoxUIs[i]->Initialize(mission.MissionTitle(), mission.score);
    }
    if (_goalTutorial == nullptr) return;
    const int current = _gameManager->CurrentStage();
    const bool hint = std::find(std::begin(kGoalTutorialStages), std::end(kGoalTutorialStages), current) != std::end(kGoalTutorialStages);
    // Set both ways, so the hint shown at stage 15 goes away at 16.
    _goalTutorial->GetGameObject().SetActive(hint);
}

// An index without a box is ignored. An unknown type still updates the score but leaves the box's
// look as it was.
void CommonUI::DrawMissionBox(int idx, int score, int type) {
    if (idx < 0 || idx >= BoxCount()) return;
    MissionBoxUI& box = *_missionBoxUIs[static_cast<std::size_t>(idx)];
    box.DrawScore(score);
    switch (type) {
        case Mission::kDrawDefault: box.DrawDefault(); break;
        case Mission::kDrawSuccess: box.DrawSucces(); break;
        case Mission::kDrawFail: box.DrawFail(); break;
        default: break;
    }
}

}  // namespace plunge
