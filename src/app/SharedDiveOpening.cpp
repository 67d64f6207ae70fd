#include "app/SharedDiveOpening.h"

#include "app/DiveDirector.h"
#include "app/SharedDive.h"
#include "app/TraceMatch.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/world/World.h"

#include <exception>
#include <string>

namespace plunge {

SharedDiveOpening::SharedDiveOpening(std::string_view link, World& main, const GameSession::Inputs& inputs,
                                     DiveDirector& director, const Tell& tell)
    : _main(main), _director(director) {
    std::string message;
    std::optional<Replay> dive = SharedDive::Read(link, inputs.assets, message);
    if (!dive) {
        tell(message);
        return;
    }
    try {
        _director.PlayDive(*dive);
    } catch (const std::exception& error) {
        tell("The shared dive was not played: " + SharedDive::OneLine(error.what()));
        return;
    }
    _dive = std::move(dive);
    _playing = true;
    _listener = _main.GetTrace().AddListener([this](const TraceEvent& event) {
        if (TraceMatch::Matches(event, "game_state", "Lobby")) _lobby = true;
    });
    _main.GetTrace().Record("shared_dive", {{"state", "playing"}, {"stage", _dive->stage}});
}

SharedDiveOpening::~SharedDiveOpening() {
    if (_listener != 0) _main.GetTrace().RemoveListener(_listener);
}

std::optional<Replay> SharedDiveOpening::GhostFor(int stage) const {
    if (!_dive || _dive->stage != stage) return std::nullopt;
    return _dive;
}

void SharedDiveOpening::AfterFrame() {
    if (_playing && !_director.Replaying()) {
        _playing = false;
        _main.GetTrace().Record("shared_dive", {{"state", "played"}});
    }
    if (_dive && !_playing && _lobby && !_opened) OpenStage();
    // The director makes the stage's ghost as its lobby opens: the dive is there to beat.
    if (_opened && !_ghostTold && _director.Ghost() != nullptr) {
        _ghostTold = true;
        _main.GetTrace().Record("shared_dive", {{"state", "ghost"}, {"stage", _dive->stage}});
    }
}

// As the designer's stage control does: the stage stored, its lobby opened (where the director
// finds this dive as its ghost).
void SharedDiveOpening::OpenStage() {
    _opened = true;
    Container& container = _main.GetContainer();
    DataManager& data = container.Resolve<DataManager>();
    _main.GetTrace().Record("shared_dive", {{"state", "stage"}, {"stage", _dive->stage}});
    if (data.CurrentStage() == _dive->stage) return;  // its lobby is open already, the ghost in it
    data.SetCurrentStage(_dive->stage);
    container.Resolve<GameManager>().gameStateSubject.OnNext(GameStates::Lobby);
}

}  // namespace plunge
