#pragma once

#include "app/GameAssets.h"
#include "app/GameBackends.h"
#include "app/GameScene.h"
#include "engine/World.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

namespace plunge {
class GameManager;
class Player;
}  // namespace plunge

namespace plunge::bench {

// The real game scene built from assets/ as the headless runner builds it, in a fresh data
// directory of its own, driven frame by frame with the finger a script would use.
class HeadlessGame {
public:
    // Builds, boots and runs the first frame.
    explicit HeadlessGame(const GameAssets& assets, std::uint32_t seed = 1);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The shipped assets, read once.
    static const GameAssets& ShippedAssets();

    void Frame() { _world.Frame(World::kHeadlessFrameTime); }
    void Frames(int count);
    void Down() { _world.Fingers().QueueDown(kField); }
    void Up() { _world.Fingers().QueueUp(kField); }
    bool Shown(std::string_view element) const;
    // Taps a shown element as a script's `tap` does (down now, up the next frame); false when
    // it is not shown.
    bool Tap(std::string_view element);

    World& GetWorld() { return _world; }
    GameManager& Game();
    Player* Diver();
    PhysicsWorld& Physics() { return _physics; }
    GameScene& Scene() { return *_scene; }

    // A point on the open field, clear of every control.
    static constexpr glm::vec2 kField{540.0f, 1300.0f};

private:
    static std::filesystem::path FreshDataDir();
    static LaunchOptions OptionsFor(std::filesystem::path dataDir, std::uint32_t seed);

    LaunchOptions _options;
    std::ostringstream _err;
    World _world;
    GameBackends _backends;
    UiSystem _interface{_world};
    PhysicsWorld _physics{_world};
    AnimatorSystem _animators{_world};
    ParticleSystemsStep _particles{_world};
    std::unique_ptr<GameScene> _scene;
};

}  // namespace plunge::bench
