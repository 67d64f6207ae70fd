#pragma once

#include "app/GameAssets.h"
#include "app/GameBackends.h"
#include "app/GameScene.h"
#include "app/AttemptReset.h"
#include "app/BestDives.h"
#include "app/LaunchOptions.h"
#include "app/ReplayRecorder.h"
#include "diver/PhysicsLayers.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/ClipSet.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldShutdown.h"

#include <memory>
#include <ostream>

namespace plunge {

class World;

// The whole game in one World, as the headless and the window runs both play it: the backends,
// the systems, the built scene, booted and started. Leaving scope shuts the world down first.
class GameSession {
public:
    // What a run checks before anything is written: the deployment settings, the ad mode and the
    // data files. Throws StartError (or SettingsError) naming what is wrong.
    struct Inputs {
        DeploymentSettings deployment;
        HouseAdMode adMode = HouseAdMode::Normal;
        GameAssets assets;
        // The sound effects, synthesised once and only read after: the solver's trials share them.
        std::shared_ptr<ClipSet> clips;

        static Inputs Load(const LaunchOptions& options);
    };

    GameSession(World& world, const LaunchOptions& options, const Inputs& inputs, std::ostream& err,
                GameBackends::Kind kind, PlatformBackends platform = {});

    GameScene& Scene() { return *_scene; }
    // The data files the scene was built from; they outlive the session.
    const GameAssets& Assets() const { return _assets; }
    GameBackends& Backends() { return _backends; }
    // The last attempt of this game that came to a verdict, as a replay; null before the first.
    const Replay* LastDive() const { return _recorder.LastDive(); }
    ReplayRecorder& Recorder() { return _recorder; }
    // The player's best cleared dive of each stage, kept in the store (the ghost to beat).
    BestDives& Bests() { return _bests; }

private:
    const GameAssets& _assets;
    GameBackends _backends;
    UiSystem _interface;
    PhysicsWorld _physics;
    AnimatorSystem _animators;
    ParticleSystemsStep _particles;
    std::unique_ptr<GameScene> _scene;
    // Last, so the scene goes before the records, systems and backends its objects use.
    WorldShutdown _shutdown;
    // After it, so their subscriptions end while the game's streams are still there.
    AttemptReset _attemptReset;
    ReplayRecorder _recorder;
    BestDives _bests;
};

}  // namespace plunge
