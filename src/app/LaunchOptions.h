#pragma once

#include "engine/device/Screen.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// What the command line asked for, with every file it names already read.
struct LaunchOptions {
    enum class Mode { Headless, Help, Command };

    static constexpr double kDefaultMaxTime = 600.0;
    // The longest run in seconds of script clock, and so the latest time a script may name: a day
    // is far past any session and keeps every frame count small.
    static constexpr double kLongestRun = 86400.0;
    // Wider screens than this are a typo, not a device; a script's fingers stay inside it too.
    static constexpr int kMaximumScreenSide = 16384;

    Mode mode = Mode::Headless;
    // False for a bare `plunge`, which falls back to a headless run until a window exists.
    bool headlessAsked = false;
    // A subcommand (`plunge NAME ...`) and its arguments.
    std::string command;
    std::vector<std::string> commandArguments;

    std::optional<std::filesystem::path> scriptPath;
    std::string scriptText;
    std::optional<std::filesystem::path> tracePath;
    std::filesystem::path dataDir;  // resolved, not created
    std::uint32_t seed = 0;
    int screenWidth = Screen::kDefaultWidth;
    int screenHeight = Screen::kDefaultHeight;
    std::optional<std::filesystem::path> configPath;
    std::string configText;
    double maxTime = kDefaultMaxTime;
    // The data files' folder; absent: the `assets/` found above the executable.
    std::optional<std::filesystem::path> assetsDir;
    // Where a headless run writes what it sounds like; absent: silence.
    std::optional<std::filesystem::path> audioOut;
};

}  // namespace plunge
