#include "app/HeadlessRunner.h"

#include "app/AttemptTally.h"
#include "app/OutputFile.h"
#include "app/ScriptPlayer.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/world/World.h"

#include <cmath>

namespace plunge {

HeadlessRunner::HeadlessRunner(const LaunchOptions& options, Script script, std::ostream& err)
    : _options(options), _script(std::move(script)), _err(err) {
    _inputs = GameSession::Inputs::Load(_options);
    // Every input is checked above and every output here, before the first write.
    if (_options.tracePath) OutputFile::Check(*_options.tracePath, "--trace");
    if (_options.audioOut) OutputFile::Check(*_options.audioOut, "--audio-out");
    if (_options.tracePath) _writer = std::make_unique<TraceWriter>(*_options.tracePath);
}

RunResult HeadlessRunner::Run() {
    AttemptTally tally;  // before the world: its trace tells the tally until the world is gone
    World world(_options.seed);
    world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    const int listener =
        _writer ? world.GetTrace().AddListener([this](const TraceEvent& event) { _writer->Write(event); }) : 0;
    const int tallyListener = world.GetTrace().AddListener([&tally](const TraceEvent& event) { tally.Hear(event); });

    RunResult result;
    {
        ScriptPlayer player(world, _script);
        const GameSession session(world, _options, *_inputs, _err, GameBackends::Kind::Headless);
        const long long lastFrame = std::llround(_options.maxTime * Script::kFramesPerSecond);
        for (long long frame = 1; frame <= lastFrame; ++frame) {
            player.BeforeFrame(frame);
            if (player.Failed()) break;
            world.FrameTicks(World::kHeadlessFrameTicks);
            player.AfterFrame(frame);
            if (player.Complete()) break;
        }
        result.scriptComplete = player.Complete();
        result.error = player.Error();
        result.exit = player.Failed()   ? RunResult::kFailed
                      : player.Complete() ? RunResult::kComplete
                                          : RunResult::kIncomplete;
        GameManager& gameManager = world.GetContainer().Resolve<GameManager>();
        result.gameState = ToString(gameManager.GameState());
        result.subState = ToString(gameManager.SubGameState());
        result.currentStage = world.GetContainer().Resolve<DataManager>().CurrentStage();
        tally.WriteTo(result);
        result.frames = world.GetTime().FrameCount();
        result.time = world.GetTime().UnscaledSeconds();
    }
    world.GetTrace().RemoveListener(tallyListener);
    if (_writer) {
        world.GetTrace().RemoveListener(listener);
        _writer->Flush();
    }
    return result;
}

}  // namespace plunge
