#pragma once

#include "app/LaunchOptions.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// Reads the command line:
//   plunge                      the game (for now the headless demo)
//   plunge --headless [flags]   see Usage()
//   plunge --help
//   plunge [flags] COMMAND [args...]   a subcommand; the words after it are its own
// Flags take `--flag value` or `--flag=value`. Throws StartError naming the flag or file.
// The data directory is resolved (--data-dir, $XDG_DATA_HOME/plunge, ~/.local/share/plunge)
// but never created here.
class CommandLine {
public:
    // Looks up an environment variable; null when unset.
    using Environment = std::function<const char*(const char*)>;

    static LaunchOptions Parse(const std::vector<std::string>& arguments, const Environment& environment);
    static std::string_view Usage();
};

}  // namespace plunge
