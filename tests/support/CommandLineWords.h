#pragma once

#include "app/CommandLine.h"
#include "app/StartError.h"

#include <optional>
#include <string>
#include <vector>

namespace plunge::test {

// `plunge COMMAND ARGS...` as the command line reads it, with no HOME to fall back on: the
// options, or the message of the refusal, ending in a newline as plunge prints it.
struct CommandLineWords {
    std::optional<LaunchOptions> options;
    std::string refusal;

    CommandLineWords(const std::string& command, const std::vector<std::string>& args) {
        std::vector<std::string> line{command};
        line.insert(line.end(), args.begin(), args.end());
        try {
            options = CommandLine::Parse(line, [](const char*) { return "/nonexistent"; });
        } catch (const StartError& error) {
            refusal = std::string(error.what()) + "\n";
        }
    }
};

}  // namespace plunge::test
