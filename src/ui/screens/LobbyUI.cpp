/*
 * Runs the lobby screen from the game state: entering Lobby shows it, draws the guide and the
 * coach's offer, and starts the delay before a touch may begin an attempt, while any other state
 * hides it and clears that readiness. The button handlers pass settings, links and the replay
 * request on to other objects. Stepping to another stage publishes Lobby again, so the same path
 * redraws the screen.
 */
#include "ui/screens/LobbyUI.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ThirdPartyManager.h"
#include "ui/screens/DiveCoach.h"
#include "ui/screens/MissionGuideImage.h"
#include "ui/screens/SettingsUI.h"
#include "ui/screens/ToggleButtonUI.h"

#include <algorithm>

namespace plunge {

void LobbyUI::Inject(Resolver& resolver) {
    resolver.Get(_gameManager);
    resolver.Get(_thirdPartyManager);
    resolver.Get(_dataManager);
    resolver.Get(_urlOpener);
    resolver.Get(_settingsUI);
    // The coach is optional; without one DrawCoaching shows an empty offer and the button does
    // nothing.
    _coach = resolver.TryResolve<DiveCoach>();
}

void LobbyUI::Initialize() {
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
}

void LobbyUI::OnGameStateChange(GameStates gameState) {
    if (gameState == GameStates::Lobby) {
        GetGameObject().SetActive(true);
        DrawMissionGuide();
        DrawCoaching(true);
        // Leaving the lobby first deactivates this object, which drops the pending step.
        SomeUtils::timer(*this, kPrepareSeconds, [this] {
            // The prompt and the flag change together, so the player sees the prompt just when
            // PreparedStart turns true.
            SetPromptShown(true);
            _preparedStart = true;
        });
        return;
    }
    GetGameObject().SetActive(false);
    _preparedStart = false;
    SetPromptShown(false);
    DrawCoaching(false);
}

void LobbyUI::DrawCoaching(bool open) {
    if (_showMeButton == nullptr || _hintText == nullptr) return;
    // The coach is asked only on opening. Closing uses an empty offer, which hides the button and
    // the hint without reporting another lobby to it.
    const DiveCoach::LobbyOffer offer = open && _coach != nullptr ? _coach->LobbyOpened() : DiveCoach::LobbyOffer{};
    _showMeButton->GetGameObject().SetActive(offer.showMe);
    // An empty hint leaves the old text in place, which is harmless because its plate is hidden on
    // the next line.
    if (!offer.hint.empty()) _hintText->SetText(offer.hint);
    if (GameObject* plate = _hintText->GetGameObject().Parent()) plate->SetActive(!offer.hint.empty());
}

void LobbyUI::DrawMissionGuide() {
    const auto found = std::find(kGuideStages.begin(), kGuideStages.end(), _gameManager->CurrentStage());
    if (found == kGuideStages.end()) return;
    // The position in kGuideStages is the guide type: stage 15 is the second entry, so it gives
    // type 1.
    const auto type = static_cast<std::size_t>(found - kGuideStages.begin());
    if (_guideShown[type]) return;
    // Marked before the slide starts, so reopening this lobby does not start the guide a second
    // time.
    _guideShown[type] = true;
    _missionGuideImage->StartDraw(static_cast<int>(type));
}

void LobbyUI::SetPromptShown(bool shown) {
    if (GameObject* prompt = _guideText->GetGameObject().Parent()) prompt->SetActive(shown);
}

void LobbyUI::OnClickSettings() {
    _settingsPanel->GetGameObject().SetActive(true);
    DrawSwitches();
}

void LobbyUI::OnClickSettingsClose() { _settingsPanel->GetGameObject().SetActive(false); }

void LobbyUI::OnClickSound() {
    _thirdPartyManager->soundDisabled.SetValue(!_thirdPartyManager->soundDisabled.Value());
    // Drawn from the stored setting, not from the value just flipped, so the switch shows what
    // DataManager reports. The switch is on when sound is not disabled.
    _soundSettingBtn->Draw(!_dataManager->DisabledSound());
}

void LobbyUI::OnClickHaptic() {
    _thirdPartyManager->hapticDisabled.SetValue(!_thirdPartyManager->hapticDisabled.Value());
    _hapticSettingBtn->Draw(!_dataManager->DisabledHaptic());
}

void LobbyUI::DrawSwitches() {
    _soundSettingBtn->Draw(!_dataManager->DisabledSound());
    _hapticSettingBtn->Draw(!_dataManager->DisabledHaptic());
}

void LobbyUI::OnClickOptions() { _settingsUI->GetGameObject().SetActive(true); }

void LobbyUI::OnClickSocial(const std::string& url) { _urlOpener->Open(url); }

void LobbyUI::OnClickShowMe() {
    if (_coach != nullptr) _coach->ShowMe();
}

void LobbyUI::OnClickNextBtn(int idx) {
    const int current = _dataManager->CurrentStage();
    if (idx == -1 && current == 0) return;
    _dataManager->SetCurrentStage(current + idx);
    // Published even though the lobby is already open, so that the guide and the coach's offer are
    // drawn again.
    _gameManager->gameStateSubject.OnNext(GameStates::Lobby);
}

}  // namespace plunge
