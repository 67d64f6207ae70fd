/*
 * Opens the game by pushing GameLoading, then Lobby once the timer ends, and shows or hides itself
 * by listening to the same subject.
 */
#include "ui/ingame/GameLoadingUI.h"

#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/world/World.h"

namespace plunge {

void GameLoadingUI::Inject(Resolver& resolver) { resolver.Get(_gameManager); }

void GameLoadingUI::Awake() {
    World& world = GetWorld();
    world.GetApplication().SetTargetFrameRate(kFrameRate);
    // A landscape screen is turned to portrait.
    Screen& screen = world.GetScreen();
    // Swapping the sides turns 1920 x 1080 into 1080 x 1920.
    if (screen.Orientation() != ScreenOrientation::Portrait) screen.SetSize(screen.Height(), screen.Width());
    // Subscribed before Start pushes GameLoading, so this screen receives its own first state and
    // starts the logo fade.
    _gameManager->gameStateSubject.Subscribe([this](GameStates state) { OnGameStateChange(state); }).AddTo(GetGameObject());
}

void GameLoadingUI::Start() {
    _gameManager->gameStateSubject.OnNext(GameStates::GameLoading);
    SomeUtils::timer(*this, _loadingTime, [this] { _gameManager->gameStateSubject.OnNext(GameStates::Lobby); });
}

void GameLoadingUI::OnGameStateChange(GameStates state) {
    if (state == GameStates::GameLoading) {
        GetGameObject().SetActive(true);
        DOFade(*_logoImage, 1.0f, kLogoFadeSeconds);
        return;
    }
    // Any state other than GameLoading hides the screen, not just Lobby.
    GetGameObject().SetActive(false);
}

}  // namespace plunge
