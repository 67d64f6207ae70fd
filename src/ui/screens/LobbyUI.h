#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace plunge {

class DataManager;
class DiveCoach;
class GameManager;
class MissionGuideImage;
class RectTransform;
class SettingsUI;
class Text;
class ThirdPartyManager;
class ToggleButtonUI;
class UrlOpener;
enum class GameStates;

// The screen between attempts. It accepts a touch as the start of an attempt only from 0.4 s
// after the lobby opened, when the start prompt shows; introduces a mission type on its first
// stage once per run; offers "Show me" and a line on the last release when the coach says so;
// and offers the settings panel with the switches, the link and the stage stepper.
class LobbyUI : public Component, public IInitializable {
public:
    // What the scene sets.
    struct Elements {
        Text* guideText = nullptr;  // the start prompt's label; its parent object shows and hides
        RectTransform* settingsPanel = nullptr;
        ToggleButtonUI* soundSettingBtn = nullptr;
        ToggleButtonUI* hapticSettingBtn = nullptr;
        MissionGuideImage* missionGuideImage = nullptr;
        RectTransform* showMeButton = nullptr;  // null: never offered
        Text* hintText = nullptr;               // its parent object shows and hides
    };

    // Scaled seconds from the lobby's opening to its readiness.
    static constexpr float kPrepareSeconds = 0.4f;
    // The stage indices whose lobby introduces guide types 0, 1 and 2.
    static constexpr std::array<int, 3> kGuideStages{1, 15, 30};

    explicit LobbyUI(const Elements& elements)
        : _settingsPanel(elements.settingsPanel), _guideText(elements.guideText),
          _soundSettingBtn(elements.soundSettingBtn), _hapticSettingBtn(elements.hapticSettingBtn),
          _missionGuideImage(elements.missionGuideImage), _showMeButton(elements.showMeButton),
          _hintText(elements.hintText) {}

    void Inject(Resolver& resolver) override;
    // Listens to the game state.
    void Initialize() override;

    bool PreparedStart() const { return _preparedStart; }

    // Button handlers.
    void OnClickSettings();
    void OnClickSettingsClose();
    void OnClickSound();
    void OnClickHaptic();
    void OnClickSocial(const std::string& url);
    // Opens the settings panel with the play options over the lobby's own.
    void OnClickOptions();
    // Stores the stage `idx` away from the current one and opens its lobby; no step below 0.
    void OnClickNextBtn(int idx);
    // Plays the stage's clearing dive; pressed again, plays it again.
    void OnClickShowMe();

private:
    void OnGameStateChange(GameStates gameState);
    void DrawMissionGuide();
    void SetPromptShown(bool shown);
    void DrawSwitches();
    // "Show me" and the hint line, as the coach offers them on this lobby; hidden when `open` is false.
    void DrawCoaching(bool open);

    GameManager* _gameManager = nullptr;
    ThirdPartyManager* _thirdPartyManager = nullptr;
    DataManager* _dataManager = nullptr;
    UrlOpener* _urlOpener = nullptr;
    SettingsUI* _settingsUI = nullptr;
    DiveCoach* _coach = nullptr;  // null: built without one
    RectTransform* _settingsPanel;
    Text* _guideText;
    ToggleButtonUI* _soundSettingBtn;
    ToggleButtonUI* _hapticSettingBtn;
    MissionGuideImage* _missionGuideImage;
    RectTransform* _showMeButton;
    Text* _hintText;
    bool _preparedStart = false;
    std::array<bool, 3> _guideShown{};
};

}  // namespace plunge
