#pragma once

#include "RigBase.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <optional>

namespace plunge {
class Canvas;
class GameManager;
class InGameUI;
class LobbyUI;
class MaxMediation;
class ResultUI;
class StageManager;
class ThirdPartyManager;
class UserInputHandler;
}  // namespace plunge

namespace plunge::test {

// The whole game on the designer's assets, over the rig's test services: stages, board, diver,
// camera, the in-game layer, the lobby, the result screen, the hub and the touch input. Boot()
// wires and starts it; EnterLobby() opens the lobby as the loading screen would.
class GameRig : public RigBase {
public:
    explicit GameRig(std::shared_ptr<MemoryPreferenceStore> keptStore = nullptr);
    ~GameRig();

    void Boot();
    // Pushes Lobby and waits until the lobby accepts a touch.
    void EnterLobby();
    // A finger down and up at a screen point, each delivered in its own frame.
    void Down(glm::vec2 at = kField, int finger = 0);
    void Up(glm::vec2 at = kField, int finger = 0);

    GameManager& Game();

    // A point on the open field, clear of every control.
    static constexpr glm::vec2 kField{540.0f, 1300.0f};

    PhysicsWorld physics{world};
    AnimatorSystem animators{world};
    ParticleSystemsStep particles{world};
    UiSystem ui{world};
    Canvas* canvas = nullptr;
    StageManager* stageManager = nullptr;
    ThirdPartyManager* hub = nullptr;
    MaxMediation* mediation = nullptr;
    LobbyUI* lobbyUI = nullptr;
    ResultUI* resultUI = nullptr;
    InGameUI* inGameUI = nullptr;
    UserInputHandler* input = nullptr;

private:
    struct Assets;
    std::unique_ptr<Assets> _assets;
};

}  // namespace plunge::test
