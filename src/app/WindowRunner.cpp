#include "app/WindowRunner.h"

#include "app/OutputFile.h"
#include "app/ScriptRecorder.h"
#include "app/TraceMatch.h"
#include "core/DataManager.h"
#include "engine/platform/sdl/SdlWindowEvents.h"
#include "engine/render/FrameInterpolation.h"
#include "engine/time/FramePacer.h"
#include "engine/world/World.h"
#include "stages/StageManager.h"

#include <optional>
#include <utility>

namespace plunge {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

void Feed(FingerSource& fingers, const WindowFinger& finger) {
    switch (finger.kind) {
    case WindowFinger::Kind::Down: fingers.QueueDown(finger.position, finger.index); break;
    case WindowFinger::Kind::Move: fingers.QueueMove(finger.position, finger.index); break;
    case WindowFinger::Kind::Up: fingers.QueueUp(finger.position, finger.index); break;
    }
}

// The designer's PageUp/PageDown, through the same stage control a script's `stage N` sets, so a
// recorded session replays it; returns the stage asked for, none before the first.
std::optional<int> StepStage(World& world, GameScene& scene, int step) {
    const int stage = world.GetContainer().Resolve<DataManager>().CurrentStage() + step;
    if (stage < 0 || scene.stageManager == nullptr) return std::nullopt;
    scene.stageManager->CustomStage().SetValue(stage);
    return stage;
}

}  // namespace

WindowRunner::WindowRunner(const LaunchOptions& options, std::ostream& err, Options window)
    : _options(options), _err(err), _compose(std::move(window.compose)) {
    _inputs = GameSession::Inputs::Load(_options);
    if (_options.tracePath) OutputFile::Check(*_options.tracePath, "--trace");
    if (_options.recordPath) OutputFile::Check(*_options.recordPath, "--record");
    try {
        _context = std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = kWindowWidth,
                                                                        .height = kWindowHeight,
                                                                        .visible = true,
                                                                        .resizable = true,
                                                                        .offscreen = window.offscreen,
                                                                        .vsync = true});
    } catch (const std::runtime_error& error) {
        throw NoWindowError(error.what());
    }
    if (_options.tracePath) _writer = std::make_unique<TraceWriter>(*_options.tracePath);
}

int WindowRunner::Run(FrameClock& clock) {
    AssetReload reload(_inputs->assets.dir);
    // A recording holds the first game only: a reload starts the frames again.
    for (bool first = true; Play(clock, reload, first) == Ending::Reload; first = false) {
        _inputs->assets = reload.Take();
    }
    return 0;
}

WindowRunner::Ending WindowRunner::Play(FrameClock& clock, AssetReload& reload, bool record) {
    World world(_options.seed);
    world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    const int listener =
        _writer ? world.GetTrace().AddListener([this](const TraceEvent& event) { _writer->Write(event); }) : 0;
    bool lobby = false;  // the lobby opened since the last reload was asked for
    const int lobbyListener = world.GetTrace().AddListener([&lobby](const TraceEvent& event) {
        if (TraceMatch::Matches(event, "game_state", "Lobby")) lobby = true;
    });
    ScriptRecorder recorder;
    long long frames = 0;  // logic frames played; what the window hears now reaches frame frames + 1
    Ending ending = Ending::Leave;
    {
        GameSession session(world, _options, *_inputs, _err, GameBackends::Kind::Window);
        WindowDrawing drawing = _compose(world, session);
        bool leave = false;
        SdlWindowEvents events(_context->Window(), glm::vec2(_options.screenWidth, _options.screenHeight),
                               {.finger =
                                    [&](const WindowFinger& finger) {
                                        Feed(world.Fingers(), finger);
                                        recorder.Finger(frames + 1, finger);
                                    },
                                .pause =
                                    [&](bool paused) {
                                        paused ? world.Pause() : world.Resume();
                                        recorder.Pause(frames + 1, paused);
                                    },
                                .quit = [&leave] { leave = true; },
                                .key =
                                    [&](WindowKey key) {
                                        if (!_options.designer) return;
                                        if (key == WindowKey::Reload) {
                                            if (reload.Request()) {
                                                lobby = false;
                                            } else {
                                                _err << "plunge: " << reload.Message() << "\n";
                                            }
                                            return;
                                        }
                                        const std::optional<int> stage =
                                            StepStage(world, session.Scene(), key == WindowKey::StageNext ? 1 : -1);
                                        if (stage) recorder.Stage(frames + 1, *stage);
                                    },
                                .controllersChanged = [&session] { session.Backends().ControllersChanged(); }});
        FramePacer pacer;
        DrawFrame previous;
        DrawFrame current;
        DrawFrame shown;  // between the two, where the display's moment falls
        std::chrono::nanoseconds last = clock.Now();
        while (true) {
            events.Pump();
            if (leave) break;
            const std::chrono::nanoseconds now = clock.Now();
            const FramePacer::Step step = pacer.Advance(now - last);
            last = now;
            for (int i = 0; i < step.frames; ++i) {
                ++frames;
                world.FrameTicks(World::kHeadlessFrameTicks);
                // Only the step's last two frames are drawn between; a catch-up collects no more.
                if (!drawing.source || i + 2 < step.frames) continue;
                std::swap(previous, current);
                drawing.source->Collect(current);
                if (frames == 1) previous = current;  // nothing before the first to draw from
            }
            if (lobby && reload.Pending()) {
                ending = Ending::Reload;
                break;
            }
            if (frames == 0) continue;  // nothing to show yet: the display waits for the first logic frame
            if (drawing.renderer) {
                InterpolateFrame(previous, current, step.alpha, shown);
                reload.Show(shown);
                drawing.renderer->Draw(shown, events.Viewport());
            }
            _context->Swap();
        }
    }
    world.GetTrace().RemoveListener(lobbyListener);
    if (_writer) {
        world.GetTrace().RemoveListener(listener);
        _writer->Flush();
    }
    if (record && _options.recordPath) recorder.Write(*_options.recordPath, frames, _options.seed);
    return ending;
}

}  // namespace plunge
