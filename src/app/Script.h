#pragma once

#include "app/ScriptCommand.h"

#include <string>
#include <vector>

namespace plunge {

// A parsed script: its commands in order and the name its messages use ("play.txt:7: ...").
struct Script {
    static constexpr int kFramesPerSecond = 60;

    std::string source;
    std::vector<ScriptCommand> commands;

    std::string Where(int line) const { return source + ":" + std::to_string(line); }
};

}  // namespace plunge
