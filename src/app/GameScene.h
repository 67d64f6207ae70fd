#pragma once

#include "app/GameSettingInstaller.h"
#include "app/PrefabLibrary.h"
#include "stages/ClearingScripts.h"

namespace plunge {

class Canvas;
class GameLoadingUI;
class InGameUI;
class LobbyUI;
class MaxMediation;
class ResultUI;
class SettingsUI;
class StageManager;
class ThirdPartyManager;
class TutorialUI;
class UserInputHandler;

// What GameSceneBuilder made: the stored assets and records the scene reads (they must outlive
// it) and the scene's main objects, for the runner and the tests to reach.
struct GameScene {
    PrefabLibrary prefabs;
    GameSettingInstaller settings;
    ClearingScripts clearingScripts;

    Canvas* canvas = nullptr;
    StageManager* stageManager = nullptr;
    ThirdPartyManager* hub = nullptr;
    MaxMediation* mediation = nullptr;
    LobbyUI* lobbyUI = nullptr;
    ResultUI* resultUI = nullptr;
    SettingsUI* settingsUI = nullptr;  // the result screen's settings panel
    InGameUI* inGameUI = nullptr;
    UserInputHandler* input = nullptr;
    GameLoadingUI* loadingUI = nullptr;  // null when built without the loading screen
    TutorialUI* tutorialUI = nullptr;    // null when built without the tutorial
};

}  // namespace plunge
