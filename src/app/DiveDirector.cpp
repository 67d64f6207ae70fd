/*
 * Runs the ghost and the replay view beside the main world. A listener on that world's trace only
 * sets flags; AfterFrame acts on them, so ghosts for a new lobby are built and started between
 * logic frames. The Collect methods then add what is current to the frame being drawn.
 */
#include "app/DiveDirector.h"

#include "app/Replay.h"
#include "app/TraceMatch.h"
#include "core/PlayOptions.h"
#include "engine/world/World.h"

#include <exception>

namespace plunge {

DiveDirector::DiveDirector(World& main, const GameSession::Inputs& inputs, Dives dives, std::ostream& err)
    : _main(main), _inputs(inputs), _dives(std::move(dives)), _err(err) {
    _listener = _main.GetTrace().AddListener([this](const TraceEvent& event) {
        if (event.kind == "stage") {
            _lobbyStage = static_cast<int>(event.fields["key"].Integer());
            _lobbyOpened = true;
        } else if (TraceMatch::Matches(event, "sub_state", "InGame_Play")) {
            _pressed = true;
        }
    });
}

// The listener captures `this`, so it must not outlive the director.
DiveDirector::~DiveDirector() { _main.GetTrace().RemoveListener(_listener); }

// Testing the function first matters: calling an empty std::function throws.
bool DiveDirector::HasLastDive() const { return _dives.last && _dives.last().has_value(); }

void DiveDirector::PlayLastDive() {
    const std::optional<Replay> last = _dives.last ? _dives.last() : std::nullopt;
    if (!last) return;
    try {
        PlayDive(*last);
    } catch (const std::exception& error) {
        _err << "plunge: no replay: " << error.what() << "\n";
    }
}

void DiveDirector::PlayDive(const Replay& dive) {
    // The new view is built before the old one is let go, so a throw here leaves `_view` as it
    // was.
    _view = std::make_unique<ReplayView>(_inputs, dive, _inputs.assets.looks.table, ReducedMotion());
}

void DiveDirector::ShowClearingDive(int stage) {
    // Remembered even when it cannot be used at once: asked on stage 3 after the press, it waits
    // until stage 3's lobby opens next.
    _clearingStage = stage;
    // Asked in the lobby, before the attempt: the next press brings the clearing dive along.
    if (_lobbyStage == stage && !_pressed) PrepareGhost();
}

void DiveDirector::ShareLastDive() {
    if (_dives.share) _dives.share();
}

bool DiveDirector::GhostHidden() const {
    const PlayOptions* options = _main.GetContainer().TryResolve<PlayOptions>();
    return options != nullptr && options->ghostHidden.Value();
}

float DiveDirector::SpeedFactor() const {
    const PlayOptions* options = _main.GetContainer().TryResolve<PlayOptions>();
    return options != nullptr ? options->SpeedFactor() : 1.0f;
}

bool DiveDirector::ReducedMotion() const {
    const PlayOptions* options = _main.GetContainer().TryResolve<PlayOptions>();
    return options != nullptr && options->reducedMotion.Value();
}

void DiveDirector::PrepareGhost() {
    // Dropped first, so every early return and a failed build below leave no ghost rather than the
    // previous stage's.
    _ghost.reset();
    if (!_lobbyStage || GhostHidden()) return;
    if (_clearingStage != _lobbyStage) _clearingStage.reset();  // "Show me" holds for its own stage only
    std::optional<Replay> dive;
    // The clearing dive comes first; when there is none, the best one kept stands in.
    if (_clearingStage && _dives.clearing) dive = _dives.clearing(*_clearingStage);
    if (!dive && _dives.best) dive = _dives.best(*_lobbyStage);
    if (!dive) return;
    try {
        _ghost = std::make_unique<GhostRun>(_inputs, *dive, _inputs.assets.looks.table);
    } catch (const std::exception& error) {
        _err << "plunge: no ghost: " << error.what() << "\n";
    }
}

void DiveDirector::AfterFrame() {
    if (_lobbyOpened) {
        _lobbyOpened = false;
        // A press from the attempt before must not start the new ghost.
        _pressed = false;
        PrepareGhost();
    }
    if (_ghost != nullptr) {
        if (_pressed && !_ghost->Started()) _ghost->Start();
        // The factor is asked each frame, so a changed speed option reaches a ghost already under
        // way.
        _ghost->Step(SpeedFactor());
    }
    if (_view != nullptr) {
        _view->Step();
        if (_view->Done()) _view.reset();
    }
}

void DiveDirector::CollectGhost(DrawFrame& frame) {
    // Asked again per frame: hiding ghosts in mid-attempt takes effect at once, while AfterFrame
    // still steps the ghost.
    if (_ghost != nullptr && !GhostHidden()) _ghost->Collect(frame);
}

void DiveDirector::CollectReplay(DrawFrame& frame) {
    if (_view != nullptr) _view->Collect(frame, {_main.GetScreen().Width(), _main.GetScreen().Height()});
}

}  // namespace plunge
