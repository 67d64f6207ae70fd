#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace plunge {

class GameManager;
class Text;
enum class GameStates;

// The screen between attempts. It accepts a touch as the start of an attempt only from 0.4 s
// after the lobby opened, when the start prompt shows.
class LobbyUI : public Component, public IInitializable {
public:
    // Scaled seconds from the lobby's opening to its readiness.
    static constexpr float kPrepareSeconds = 0.4f;

    // `guideText` is the start prompt's label; its parent object is shown and hidden.
    explicit LobbyUI(Text& guideText) : _guideText(&guideText) {}

    void Inject(Resolver& resolver) override;
    // Listens to the game state.
    void Initialize() override;

    bool PreparedStart() const { return _preparedStart; }

private:
    void OnGameStateChange(GameStates gameState);
    void SetPromptShown(bool shown);

    GameManager* _gameManager = nullptr;
    Text* _guideText;
    bool _preparedStart = false;
};

}  // namespace plunge
