#pragma once

#include "app/GameAssets.h"
#include "app/GameBackends.h"
#include "app/GameScene.h"
#include "app/LaunchOptions.h"
#include "diver/PhysicsLayers.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/animation/AnimatorSystem.h"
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

        static Inputs Load(const LaunchOptions& options);
    };

    GameSession(World& world, const LaunchOptions& options, const Inputs& inputs, std::ostream& err,
                GameBackends::Kind kind, PlatformBackends platform = {});

    GameScene& Scene() { return *_scene; }
    // The data files the scene was built from; they outlive the session.
    const GameAssets& Assets() const { return _assets; }
    GameBackends& Backends() { return _backends; }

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
};

}  // namespace plunge
