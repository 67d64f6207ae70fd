#include "app/HeadlessRunner.h"

#include "app/DemoScene.h"
#include "app/ScriptPlayer.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace plunge {

HeadlessRunner::HeadlessRunner(const LaunchOptions& options, Script script)
    : _options(options), _script(std::move(script)) {
    if (_options.tracePath) _writer = std::make_unique<TraceWriter>(*_options.tracePath);
}

RunResult HeadlessRunner::Run() {
    World world(_options.seed);
    world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    const int listener =
        _writer ? world.GetTrace().AddListener([this](const TraceEvent& event) { _writer->Write(event); }) : 0;

    RunResult result;
    {
        UiSystem interface(world);
        ScriptPlayer player(world, _script);
        DemoScene::Build(world);
        world.Boot();
        const long long lastFrame = std::llround(_options.maxTime * Script::kFramesPerSecond);
        for (long long frame = 1; frame <= lastFrame; ++frame) {
            player.BeforeFrame(frame);
            if (player.Failed()) break;
            world.Frame(World::kHeadlessFrameTime);
            player.AfterFrame(frame);
            if (player.Complete()) break;
        }
        result.scriptComplete = player.Complete();
        result.error = player.Error();
        result.exit = player.Failed()   ? RunResult::kFailed
                      : player.Complete() ? RunResult::kComplete
                                          : RunResult::kIncomplete;
    }
    result.frames = world.GetTime().FrameCount();
    result.time = world.GetTime().UnscaledSeconds();
    if (_writer) {
        world.GetTrace().RemoveListener(listener);
        _writer->Flush();
    }
    return result;
}

}  // namespace plunge
