#pragma once

#include "app/LaunchOptions.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace plunge {

class CommandLineFlags;

// What solve's own flags were given, as typed, checked once the parse is done.
struct SolveWords {
    bool human = false;
    std::string sigma;
    std::string seed;
    std::string trials;
    std::string plot;
    std::string jobs;
    std::string speed;
};

// Offers `names` (of --data-dir, --assets, --config) on `app`, so they also go after a command.
void AddGlobalFlags(CLI::App& app, CommandLineFlags& flags, std::initializer_list<std::string_view> names);
// The help's paragraph on the environment variables a headless run reads.
std::string RunEnvironmentHelp();

// The subcommands, each with its own help: what it takes and the variables it reads.
class CommandLineCommands {
public:
    // Offers every subcommand on `app`; what they are given lands in `options`.
    CommandLineCommands(CLI::App& app, CommandLineFlags& flags, LaunchOptions& options);
    CommandLineCommands(const CommandLineCommands&) = delete;  // CLI11 holds pointers into it
    CommandLineCommands& operator=(const CommandLineCommands&) = delete;

    // After a parse of `app`: names the command chosen and checks what needs more than CLI11's
    // split (a stage key, a time). Throws StartError naming the command and the value.
    void Finish(const CLI::App& app);

private:
    void FinishSolve(const CLI::App& command);

    LaunchOptions& _options;
    std::string _since;
    std::vector<std::string> _solveKeys;
    SolveWords _solveWords;
    std::string _previewKey;
    std::string _previewOut;
};

}  // namespace plunge
