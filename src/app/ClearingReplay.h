#pragma once

#include "app/GameAssets.h"
#include "app/Replay.h"
#include "stages/ClearingScript.h"

#include <optional>

namespace plunge {

// The clearing script of a stage as a dive to play in a replay world (the lobby's "Show me"):
// the solver's finger timings as the fingers a player would give, pressed where the solver's
// trials press at the phase of the fixed step they pressed at, counted from the press that
// starts the crouch.
Replay ClearingReplay(const ClearingScript& script, const GameAssets& assets);
// The stage's script from the assets' clears.json; none when the file has no script for it.
std::optional<Replay> ClearingReplay(int stage, const GameAssets& assets);

}  // namespace plunge
