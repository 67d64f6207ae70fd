#pragma once

#include "app/GameFrameSource.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/ReplayWorld.h"

namespace plunge {

// A shared dive shown before the game: played in a world of its own (ReplayWorld), each logic
// frame drawn in place of the game's, until its result's wait is over or a touch skips it.
class SharedDiveShow {
public:
    // `inputs` must outlive the show. Throws ReplayError or std::runtime_error (as ReplayWorld)
    // when the dive cannot be played.
    SharedDiveShow(const GameSession::Inputs& inputs, const Replay& dive);

    // One logic frame of the dive; false once it is over.
    bool Step();
    DrawFrameSource& Source() { return _source; }
    const Replay& Dive() const { return _world.GetReplay(); }
    long long Frame() const { return _world.Frame(); }

private:
    ReplayWorld _world;
    GameFrameSource _source;
};

}  // namespace plunge
