#pragma once

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/Replay.h"

#include <filesystem>
#include <ostream>

namespace plunge {

// `plunge replay FILE [--json]`: reads a replay (binary or its base64url text), checks it against
// this game's version and data files, plays it again headless in a ReplayWorld and prints the
// outcome. Returns 0 when the dive came to its verdict, 1 when it did not within the replay's
// bound, 2 for a file that cannot be read, is damaged, comes from another version of the game or
// was recorded on other data (the message says which), or data files that cannot be read.
int RunReplayCommand(const ReplayRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err);

// The data files and sounds a replay is played with: no deployment setting, no ads.
GameSession::Inputs ReplayInputs(const std::filesystem::path& assetsDir);

}  // namespace plunge
