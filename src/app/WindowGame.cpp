/*
 * Plays one game in a window: the constructor wires the world to the director, session, sharing,
 * drawing and events, and Step turns elapsed clock time into whole logic frames and draws between
 * the last two. Window events pass through Handlers to the world and are recorded under the number
 * of the coming logic frame. While a replay shows, its picture replaces the game's and fingers do
 * not reach the world. A reload asked for by key ends the game only after the lobby has next been
 * traced.
 */
#include "app/WindowGame.h"

#include "app/ClearingReplay.h"
#include "app/Replay.h"
#include "app/TraceMatch.h"
#include "core/DataManager.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/FrameInterpolation.h"
#include "stages/StageManager.h"

#include <utility>

namespace plunge {

namespace {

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
    // From stage 0 a step of -1 gives -1: the control stays as it was and the caller records
    // nothing.
    if (stage < 0 || scene.stageManager == nullptr) return std::nullopt;
    scene.stageManager->CustomStage().SetValue(stage);
    return stage;
}

}  // namespace

WindowGame::WindowGame(Setup setup, FrameClock& clock)
    : _options(setup.options),
      _err(setup.err),
      _context(setup.context),
      _reload(setup.reload),
      _clock(clock),
      _leaves(setup.leaves),
      _world(setup.options.seed) {
    _world.GetScreen().SetSize(_options.screenWidth, _options.screenHeight);
    // Both listeners are added before the session is built, so they also hear what its start
    // traces.
    if (setup.trace) _traceListener = _world.GetTrace().AddListener(std::move(setup.trace));
    _lobbyListener = _world.GetTrace().AddListener([this](const TraceEvent& event) {
        if (TraceMatch::Matches(event, "game_state", "Lobby")) _lobby = true;
    });
    // The callbacks from Dives() read _session and _share when called, not now. Neither exists
    // yet, so the director must not call them before both are built below.
    _director.emplace(_world, setup.inputs, Dives(), _err);
    // The platform is moved into the session below, so the director's address has to go in first,
    // and the notice and the sharing fields have to be copied out first.
    setup.platform.replayDirector = &*_director;
    _notice = setup.platform.notice;
    const PlatformBackends shareSetup{.linkBase = setup.platform.linkBase, .handsFiles = setup.platform.handsFiles};
    _session.emplace(_world, _options, setup.inputs, _err, GameBackends::Kind::Window, std::move(setup.platform));
    _share.emplace(setup.inputs, _err, _session->Backends().GetSharing(), shareSetup, std::move(setup.sharesTo));
    if (!_options.diveLink.empty()) {
        _opening.emplace(_options.diveLink, _world, setup.inputs, *_director, [this](std::string_view line) { Tell(line); });
    }
    _drawing.emplace(setup.compose(_world, *_session));
    _events.emplace(_context.Window(), glm::vec2(_options.screenWidth, _options.screenHeight), Handlers(),
                    SdlWindowEvents::Options{.waitWhilePaused = setup.waitWhilePaused});
    // Read after everything is built, so the time spent building is not owed as logic frames in
    // the first Step.
    _last = _clock.Now();
}

void WindowGame::Tell(std::string_view line) {
    _err << "plunge: " << line << "\n";
    _world.GetTrace().Log(line);
    if (_notice) _notice(line);
}

WindowGame::~WindowGame() {
    // The game goes first, so what its shutdown traces still reaches the listeners.
    _events.reset();
    // The sharing uses the session's backends and the drawing was composed from the session, so
    // both go before it.
    _share.reset();
    _drawing.reset();
    _session.reset();
    _opening.reset();
    // The session and the opening were both given the director, so it goes after them.
    _director.reset();
    _world.GetTrace().RemoveListener(_lobbyListener);
    if (_traceListener != 0) _world.GetTrace().RemoveListener(_traceListener);
}

DiveDirector::Dives WindowGame::Dives() {
    return {.last = [this] { return LastDive(); },
            .best = [this](int stage) { return BestDive(stage); },
            .clearing = [this](int stage) { return ClearingReplay(stage, _session->Assets()); },
            .share = [this] { Share(); }};
}

SdlWindowEvents::Handlers WindowGame::Handlers() {
    return {.finger =
                [this](const WindowFinger& finger) {
                    // While the replay shows, fingers are its own: a press ends it, and that finger's
                    // moves and release stay with it. Headless, where no replay shows, they never came.
                    if (_director->Replaying() && finger.kind == WindowFinger::Kind::Down) {
                        _director->EndReplay();
                        _replayFinger = finger.index;
                        return;
                    }
                    // The second test covers the time after the replay has ended: if finger 0
                    // ended it, finger 0's moves and release are still dropped here, and its next
                    // press reaches the world.
                    if (_director->Replaying() || _replayFinger == finger.index) {
                        if (finger.kind == WindowFinger::Kind::Up) _replayFinger.reset();
                        return;
                    }
                    Feed(_world.Fingers(), finger);
                    // With 120 frames played, the event is recorded for frame 121, the first one
                    // whose logic can see it.
                    _recorder.Finger(_frames + 1, finger);
                },
            .pause =
                [this](bool paused) {
                    paused ? _world.Pause() : _world.Resume();
                    _recorder.Pause(_frames + 1, paused);
                },
            .quit =
                [this] {
                    if (_leaves) _leave = true;
                },
            .key =
                [this](WindowKey key) {
                    if (!_options.designer) return;
                    if (key == WindowKey::Reload) {
                        if (_reload.Request()) {
                            // A lobby opened before the request does not count: Step waits for the
                            // next Lobby event.
                            _lobby = false;
                        } else {
                            _err << "plunge: " << _reload.Message() << "\n";
                        }
                        return;
                    }
                    const std::optional<int> stage =
                        StepStage(_world, _session->Scene(), key == WindowKey::StageNext ? 1 : -1);
                    if (stage) _recorder.Stage(_frames + 1, *stage);
                },
            .controllersChanged = [this] { _session->Backends().ControllersChanged(); }};
}

WindowGame::Status WindowGame::Step() {
    _events->Pump();
    if (_leave) return Status::Leave;
    const std::chrono::nanoseconds now = _clock.Now();
    const FramePacer::Step step = _pacer.Advance(now - _last);
    _last = now;
    // A display faster than the logic owes no frame on some passes; the same two pictures are then
    // drawn again at another alpha.
    for (int i = 0; i < step.frames; ++i) {
        ++_frames;
        _world.FrameTicks(World::kHeadlessFrameTicks);
        _director->AfterFrame();
        if (_opening) _opening->AfterFrame();
        // Only the step's last two frames are drawn between; a catch-up collects no more.
        if (!_drawing->source || i + 2 < step.frames) continue;
        // The newest picture becomes the previous one without a copy, and the older one's storage
        // is filled anew.
        std::swap(_previous, _current);
        const bool replay = _director->Replaying();
        if (replay) {
            _director->CollectReplay(_current);
        } else {
            _drawing->source->Collect(_current);
            _director->CollectGhost(_current);
        }
        // Nothing before the first to draw from, nor across a switch between the worlds.
        if (_frames == 1 || replay != _replayShown) _previous = _current;
        _replayShown = replay;
    }
    if (_lobby && _reload.Pending()) return Status::Reload;
    if (_frames == 0) return Status::Playing;  // nothing to show yet: the display waits for the first logic frame
    _share->Step(now);
    if (_drawing->renderer) {
        InterpolateFrame(_previous, _current, step.alpha, _shown);
        _reload.Show(_shown);
        _share->Show(_shown);
        _drawing->renderer->Draw(_shown, _events->Viewport());
    }
    // Swapped even without a renderer: where the context has vsync, as on the desktop, the swap
    // also holds the loop to the display's rate.
    _context.Swap();
    return Status::Playing;
}

std::optional<Replay> WindowGame::LastDive() const {
    const Replay* dive = _session->LastDive();
    // Handed out as a copy, so the director does not depend on how long the session keeps its own.
    return dive != nullptr ? std::optional<Replay>(*dive) : std::nullopt;
}

std::optional<Replay> WindowGame::BestDive(int stage) {
    std::optional<Replay> shared = _opening ? _opening->GhostFor(stage) : std::nullopt;
    return shared ? shared : _session->Bests().Best(stage);
}

void WindowGame::Share() {
    const Replay* dive = _session->LastDive();
    // Before the first dive there is nothing to share, and the press does nothing.
    if (dive != nullptr) _share->Share(*dive, _drawing->glyphs.get());
}

void WindowGame::WriteRecording(const std::filesystem::path& path) const {
    _recorder.Write(path, _frames, _options.seed);
}

}  // namespace plunge
