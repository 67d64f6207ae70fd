#include "FuzzInput.h"

#include "app/CommandLine.h"
#include "app/Script.h"
#include "app/StartError.h"

#include <string>
#include <vector>

// The arguments, one a line: refused with a message naming the flag, or read into options whose
// numbers lie in their ranges, a help text or a named command. Flags that read a file are left out: a fuzzer may not pick paths.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plunge;
    std::vector<std::string> arguments;
    std::string_view text = FuzzText(data, size);
    while (!text.empty()) {
        const std::size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view argument = text.substr(0, newline);
        if (argument.starts_with("--script") || argument.starts_with("--config")) return 0;
        arguments.emplace_back(argument);
        text.remove_prefix(std::min(newline + 1, text.size()));
    }
    const auto environment = [](const char* name) { return std::string_view(name) == "HOME" ? "/nonexistent" : nullptr; };
    try {
        const LaunchOptions options = CommandLine::Parse(arguments, environment);
        FuzzExpect(options.screenWidth >= 1 && options.screenWidth <= LaunchOptions::kMaximumScreenSide &&
                       options.screenHeight >= 1 && options.screenHeight <= LaunchOptions::kMaximumScreenSide,
                   "a screen inside the largest one");
        FuzzExpect(options.maxTime * Script::kFramesPerSecond >= 1.0 && options.maxTime <= LaunchOptions::kLongestRun,
                   "a run of one frame to a day");
        FuzzExpect(options.mode != LaunchOptions::Mode::Help || !options.helpText.empty(), "help that says something");
        FuzzExpect(options.mode != LaunchOptions::Mode::Command || !options.command.empty(), "a command by its name");
    } catch (const StartError&) {
    }
    return 0;
}
