#pragma once

#include "app/GameAssets.h"
#include "app/GameBackends.h"
#include "app/GameScene.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"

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

    // Allocations of the frames of attempts: from the frame whose touch starts one to the frame
    // that ends it (success, fail or retry), both included.
    struct AttemptFrames {
        long long frames = 0;
        long long allocating = 0;  // frames that allocated at all
        std::uint64_t worst = 0;   // the most one frame allocated
    };

    // One frame of 1/60 s; counted in Attempts() when it belongs to an attempt.
    void Frame();
    const AttemptFrames& Attempts() const { return _attempts; }
    void Frames(int count);
    void Down() { _world.Fingers().QueueDown(kField); }
    void Up() { _world.Fingers().QueueUp(kField); }
    bool Shown(std::string_view element) const;
    // Taps a shown element as a script's `tap` does (down now, up the next frame); false when
    // it is not shown.
    bool Tap(std::string_view element);

    // From wherever the game stands (loading screen, result panel, an ad) to a lobby that takes
    // a touch; throws when it does not come back.
    void ReachLobby();
    // From there, a crouch of `crouchFrames` and its release, as a script does; returns on the
    // first frame with the diver in the air, and throws when it never leaves the board.
    void Launch(int crouchFrames);
    // Jumping, rolling or diving in an open attempt.
    bool InAir();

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
    bool InAttempt();

    LaunchOptions _options;
    std::ostringstream _err;
    World _world;
    GameBackends _backends;
    UiSystem _interface{_world};
    PhysicsWorld _physics{_world};
    AnimatorSystem _animators{_world};
    ParticleSystemsStep _particles{_world};
    std::unique_ptr<GameScene> _scene;
    GameManager* _game = nullptr;  // resolved once: the timed frames must not look it up
    AttemptFrames _attempts;
};

}  // namespace plunge::bench
