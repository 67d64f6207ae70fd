#pragma once

#include "app/GameSession.h"
#include "app/Replay.h"

#include <functional>
#include <optional>
#include <string_view>

namespace plunge {

class DiveDirector;
class World;

// A window game that starts from a shared dive (LaunchOptions::diveLink): the dive read, played
// first in the replay view in place of the game (a press ends it, as any replay), then its stage's
// lobby opened with that dive as the ghost to beat for the rest of the run. A link that cannot be
// played is told in one line and the game starts as usual. Traces `shared_dive` {state: playing,
// played, stage, then ghost once the stage's ghost is made}.
class SharedDiveOpening {
public:
    using Tell = std::function<void(std::string_view line)>;

    // `main`, `inputs` and `director` must outlive it; `tell` hears a link that cannot be played.
    SharedDiveOpening(std::string_view link, World& main, const GameSession::Inputs& inputs, DiveDirector& director,
                      const Tell& tell);
    ~SharedDiveOpening();
    SharedDiveOpening(const SharedDiveOpening&) = delete;
    SharedDiveOpening& operator=(const SharedDiveOpening&) = delete;

    // The ghost to show on `stage`: the shared dive on its own stage, none elsewhere.
    std::optional<Replay> GhostFor(int stage) const;
    // After each of the main world's logic frames, the director's first.
    void AfterFrame();

private:
    void OpenStage();

    World& _main;
    DiveDirector& _director;
    std::optional<Replay> _dive;
    int _listener = 0;
    bool _playing = false;  // the view shows it
    bool _lobby = false;    // the game's first lobby has opened
    bool _opened = false;   // its stage's lobby has been asked for
    bool _ghostTold = false;
};

}  // namespace plunge
