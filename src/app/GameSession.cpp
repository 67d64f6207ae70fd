/*
 * Gathers what a run needs and wires it into a playable game. Inputs::Load does the checking with
 * no world involved, and the constructor then takes a world through binding, building, booting and
 * starting. The steps in the constructor body depend on each other, so their order matters. The
 * session keeps a reference to the inputs' assets, so those inputs must outlive it.
 */
#include "app/GameSession.h"

#include "app/DataHash.h"
#include "app/GameSceneBuilder.h"
#include "app/StartError.h"
#include "core/GameManager.h"
#include "engine/audio/ClipSynth.h"
#include "engine/settings/Environment.h"
#include "engine/world/World.h"

#include <stdexcept>

namespace plunge {

namespace {

// Turns a bad ad mode in the environment into a StartError, so callers meet it as a start failure
// like the others.
HouseAdMode AdModeOfProcess() {
    try {
        return HouseAdModeFromEnvironment(ProcessEnvironment());
    } catch (const std::invalid_argument& error) {
        throw StartError(error.what());
    }
}

}  // namespace

GameSession::Inputs GameSession::Inputs::Load(const LaunchOptions& options) {
    DeploymentSettings deployment = DeploymentSettings::Load(options.configPath, options.dataDir, ProcessEnvironment());
    deployment.Check();
    const HouseAdMode adMode = AdModeOfProcess();
    GameAssets assets = GameAssets::Load(GameAssets::Locate(options.assetsDir));
    return {std::move(deployment), adMode, std::move(assets), std::make_shared<ClipSet>(ClipSynth::All())};
}

GameSession::GameSession(World& world, const LaunchOptions& options, const Inputs& inputs, std::ostream& err,
                         GameBackends::Kind kind, PlatformBackends platform)
    : _assets(inputs.assets),
      _backends(world, options, inputs.deployment, inputs.adMode, err, kind, std::move(platform), inputs.clips),
      _interface(world),
      _physics(world),
      _animators(world),
      _particles(world),
      _shutdown(world),
      _attemptReset(world, options.attemptSeed),
      _recorder(world, DataHash(inputs.assets), _attemptReset),
      _bests(world, _backends.Store(), inputs.assets) {
    PhysicsLayers::Apply(_physics);
    // The scene builder expects the outside services in the container already, so this comes
    // before Build.
    _backends.Bind(world);
    _scene = GameSceneBuilder::Build(world, inputs.assets, _backends.Source(), {.tutorial = options.tutorial});
    world.Boot();
    GameManager& game = world.GetContainer().Resolve<GameManager>();
    _attemptReset.Bind(game);
    _recorder.Bind(game, _backends.Store());
    // The recorder hands each finished dive to the best-dive records, which decide on it
    // themselves.
    _recorder.OnFinished([this](const Replay& dive, const DiveScore& score) { _bests.Offer(dive, score); });
    _backends.Start();
}

}  // namespace plunge
