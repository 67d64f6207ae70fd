#pragma once

#include "app/GameSession.h"
#include "app/Replay.h"

namespace plunge::test {

// The game's own data files and sounds, loaded once for the test binary.
const GameSession::Inputs& AssetInputs();
// Stage 1's clean dive as a replay: the crouch that reaches the goal, the roll that turns one
// flip, about four seconds from the press to the result's wait.
Replay Stage1Dive();

}  // namespace plunge::test
