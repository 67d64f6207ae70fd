#pragma once

#include "app/LaunchOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace plunge {

// Reads the command line:
//   plunge                      the game (for now the headless demo)
//   plunge --headless [flags]   see plunge --help
//   plunge COMMAND [args...]    a subcommand: prefs, events, config, validate, solve, preview or replay
//   plunge [COMMAND] --help, plunge --version
// Flags take `--flag value` or `--flag=value`; --data-dir, --assets and --config go before or
// after the command. Throws StartError naming the flag, the command or the file. The data
// directory is resolved (--data-dir, $XDG_DATA_HOME/plunge, ~/.local/share/plunge) but never
// created here.
class CommandLine {
public:
    // Looks up an environment variable; null when unset.
    using Environment = std::function<const char*(const char*)>;

    static LaunchOptions Parse(const std::vector<std::string>& arguments, const Environment& environment);
};

}  // namespace plunge
