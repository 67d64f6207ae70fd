#pragma once

#include "support/RigBase.h"
#include "app/GameScene.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <string>

namespace plunge {
class GameManager;
struct GameAssets;
}  // namespace plunge

namespace plunge::test {

// The whole game as the scene builder makes it from the designer's assets, without the loading
// screen, over the rig's test services. Boot() builds, wires and starts it; EnterLobby() opens
// the lobby as the loading screen would.
class GameRig : public RigBase {
public:
    explicit GameRig(std::shared_ptr<MemoryPreferenceStore> keptStore = nullptr);
    ~GameRig();

    void Boot();
    // Pushes Lobby and waits until the lobby accepts a touch, a mission guide included.
    void EnterLobby();
    // A finger down and up on the centre of a shown element; false when it is not shown.
    bool Tap(const std::string& element);
    // Whether a mission guide is on screen (its blocker takes every touch).
    bool GuideShown() const;
    // A finger down and up at a screen point, each delivered in its own frame.
    void Down(glm::vec2 at = kField, int finger = 0);
    void Up(glm::vec2 at = kField, int finger = 0);

    GameManager& Game();

    // A point on the open field, clear of every control.
    static constexpr glm::vec2 kField{540.0f, 1300.0f};
    // More than a guide's 4.4 s on screen.
    static constexpr int kGuideFrames = 300;

    PhysicsWorld physics{world};
    AnimatorSystem animators{world};
    ParticleSystemsStep particles{world};
    UiSystem ui{world};
    // The scene's main objects, once booted.
    GameScene& Scene() { return *_scene; }
    const GameScene& Scene() const { return *_scene; }
    // The data files it was built from, once booted.
    const GameAssets& Assets() const { return *_assets; }

private:
    std::unique_ptr<GameAssets> _assets;
    std::unique_ptr<GameScene> _scene;  // what the scene reads: kept until the world is shut down
};

}  // namespace plunge::test
