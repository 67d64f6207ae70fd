#include "ui/screens/LobbyUI.h"

#include "core/GameManager.h"
#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/ui/Text.h"

namespace plunge {

void LobbyUI::Inject(Resolver& resolver) { resolver.Get(_gameManager); }

void LobbyUI::Initialize() {
    _gameManager->gameStateSubject.Subscribe([this](const GameStates& state) { OnGameStateChange(state); })
        .AddTo(GetGameObject());
}

void LobbyUI::OnGameStateChange(GameStates gameState) {
    if (gameState == GameStates::Lobby) {
        GetGameObject().SetActive(true);
        // Leaving the lobby first deactivates this object, which drops the pending step.
        SomeUtils::timer(*this, kPrepareSeconds, [this] {
            SetPromptShown(true);
            _preparedStart = true;
        });
        return;
    }
    GetGameObject().SetActive(false);
    _preparedStart = false;
    SetPromptShown(false);
}

void LobbyUI::SetPromptShown(bool shown) {
    if (GameObject* prompt = _guideText->GetGameObject().Parent()) prompt->SetActive(shown);
}

}  // namespace plunge
