/*
 * Runs one scripted game without a window. The constructor loads the inputs and checks the output
 * paths; Run then builds a fresh world and session, steps them frame by frame between the script
 * player's two calls, and fills the result while the session is still alive. Trace events reach
 * the tally and the optional writer through listeners that stay attached until the session has
 * been torn down.
 */
#include "app/HeadlessRunner.h"

#include "app/AttemptTally.h"
#include "app/OutputFile.h"
#include "app/ReplayFile.h"
#include "app/ScriptPlayer.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/world/World.h"

#include <algorithm>
#include <cmath>

namespace plunge {

HeadlessRunner::HeadlessRunner(const LaunchOptions& options, Script script, std::ostream& err)
    : _options(options), _script(std::move(script)), _err(err) {
    _inputs = GameSession::Inputs::Load(_options);
    // Every input is checked above and every output here, before the first write.
    if (_options.tracePath) OutputFile::Check(*_options.tracePath, "--trace");
    if (_options.audioOut) OutputFile::Check(*_options.audioOut, "--audio-out");
    if (_options.diveOut) OutputFile::Check(*_options.diveOut, "--dive-out");
    for (const Screenshot& shot : _options.screenshots) OutputFile::Check(shot.file, "--screenshot-at");
    // Opened last, so a failed check on any input or output leaves no trace file behind.
    if (_options.tracePath) _writer = std::make_unique<TraceWriter>(*_options.tracePath);
}

// Held as a bare pointer and not dropped by Run, so a later Run calls it again.
void HeadlessRunner::Observe(FrameObserver& observer) { _observers.push_back(&observer); }

void HeadlessRunner::WriteDive(const GameSession& session) {
    if (session.LastDive() == nullptr) {
        _err << "plunge: --dive-out: no attempt came to its verdict; nothing written\n";
        return;
    }
    WriteReplayFile(*_options.diveOut, *session.LastDive());
}

RunResult HeadlessRunner::Run() {
    AttemptTally tally;  // before the world: its trace tells the tally until the world is gone
    World world(_options.seed);
    world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    // The 0 is only a filler: the listener is removed under the same _writer test that added it.
    const int listener =
        _writer ? world.GetTrace().AddListener([this](const TraceEvent& event) { _writer->Write(event); }) : 0;
    const int tallyListener = world.GetTrace().AddListener([&tally](const TraceEvent& event) { tally.Hear(event); });

    RunResult result;
    {
        // Declared before the session, so it is destroyed after it.
        ScriptPlayer player(world, _script);
        GameSession session(world, _options, *_inputs, _err, GameBackends::Kind::Headless);
        for (FrameObserver* observer : _observers) observer->Begin(world, session.Scene(), _inputs->assets);
        // Screenshots hold the run, past its script's end if need be, until the last of them.
        long long lastShot = 0;
        for (const Screenshot& shot : _options.screenshots) lastShot = std::max(lastShot, shot.Frame());
        // Screenshots override the time limit. Without them, 2.5 s at 60 frames a second gives 150
        // frames.
        const long long lastFrame = lastShot > 0 ? lastShot : std::llround(_options.maxTime * Script::kFramesPerSecond);
        long long frame = 1;
        for (; frame <= lastFrame; ++frame) {
            player.BeforeFrame(frame);
            // A script failure stops the run before the world plays this frame.
            if (player.Failed()) break;
            world.FrameTicks(World::kHeadlessFrameTicks);
            player.AfterFrame(frame);
            for (FrameObserver* observer : _observers) observer->AfterFrame(frame);
            if (player.Complete() && lastShot == 0) break;
        }
        // Only a loop that ran its full length leaves frame above lastFrame: with lastFrame 120 it
        // ends at 121, while a break leaves it at 120 or less.
        const bool shotsTaken = lastShot > 0 && frame > lastFrame;
        result.scriptComplete = player.Complete();
        result.error = player.Error();
        // Failure outranks the rest. Taking the last screenshot counts as complete even if the
        // script had more to do.
        result.exit = player.Failed()                   ? RunResult::kFailed
                      : player.Complete() || shotsTaken ? RunResult::kComplete
                                                        : RunResult::kIncomplete;
        // The results are read inside this block because the session shuts the world down at its
        // end.
        GameManager& gameManager = world.GetContainer().Resolve<GameManager>();
        result.gameState = ToString(gameManager.GameState());
        result.subState = ToString(gameManager.SubGameState());
        result.currentStage = world.GetContainer().Resolve<DataManager>().CurrentStage();
        tally.WriteTo(result);
        result.frames = world.GetTime().FrameCount();
        if (_options.diveOut) WriteDive(session);
        result.time = world.GetTime().UnscaledSeconds();
    }
    world.GetTrace().RemoveListener(tallyListener);
    if (_writer) {
        world.GetTrace().RemoveListener(listener);
        // Flushed after the session's teardown, so events traced during shutdown are written too.
        _writer->Flush();
    }
    return result;
}

}  // namespace plunge
