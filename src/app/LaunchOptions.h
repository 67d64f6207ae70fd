#pragma once

#include "app/HumanOptions.h"
#include "app/Screenshot.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PrefValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// `prefs VERB [KEY [VALUE]]`: VERB is list, get, set, delete or reset.
struct PrefsRequest {
    std::string verb;
    std::string key;
    std::string value;
    bool json = false;  // list only
};

// `events [--since TIME] [--json]`.
struct EventsRequest {
    long long since = 0;  // seconds since 1970: events logged at or after it
    bool json = false;
};

// `config [--json]`.
struct ConfigRequest {
    bool json = false;
};

// `validate [DIR] [--json]`; no DIR: the assets folder of the run.
struct ValidateRequest {
    std::optional<std::filesystem::path> dir;
    bool json = false;
};

// `solve [--log-trials] [--json] [--human [--sigma MS] [--seed N] [--trials N] [--plot FILE.svg]]
// [--jobs N] [KEY...]`; no KEY: every stage of the catalogue.
struct SolveRequest {
    std::vector<int> keys;
    bool logTrials = false;
    bool json = false;
    std::optional<HumanOptions> human;
    std::optional<std::filesystem::path> plot;
    int jobs = 0;  // 0: one a core
    bool slowSpeed = false;  // the trials play at the slow game speed
    bool writeAssets = false;  // the clearing scripts into the assets' clears.json
};

// `preview KEY --out FILE.png [--json]`.
struct PreviewRequest {
    int key = 0;
    std::filesystem::path out;
    bool json = false;
};

// `replay FILE [--json]`.
struct ReplayRequest {
    std::filesystem::path file;
    bool json = false;
    std::optional<std::filesystem::path> out;  // --out: draw the dive into this GIF
};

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
    // False for a bare `plunge`, which opens the window (or plays headless with no display).
    bool headlessAsked = false;
    // What --help or --version prints, in Mode::Help.
    std::string helpText;
    // The subcommand (`plunge NAME ...`) and what it was asked; only its own request is filled.
    std::string command;
    PrefsRequest prefs;
    EventsRequest events;
    ConfigRequest config;
    ValidateRequest validate;
    SolveRequest solve;
    PreviewRequest preview;
    ReplayRequest replay;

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
    // Off when the solver plays the first stage as any other, its steps out of the way.
    bool tutorial = true;
    // Off for the solver's trials, which play without clearing scripts and must run while
    // clears.json is being made again.
    bool clearingScripts = true;
    // The solver's trials: the preferences and the analytics log live in memory, not on disk.
    bool memoryStores = false;
    // What the memory store holds at the start (a replay's world: its stage and play options).
    std::vector<PrefEntry> memoryPrefs;
    // The seed every attempt's random numbers start from (a replay's world); none: each attempt
    // draws its own from the world's stream.
    std::optional<std::uint32_t> attemptSeed;
    // Where a headless run writes what it sounds like; absent: silence.
    std::optional<std::filesystem::path> audioOut;
    // Frames to draw offscreen and write; with any, the run lasts until the last of them.
    std::vector<Screenshot> screenshots;
    // Where a window session writes its fingers as a headless script.
    std::optional<std::filesystem::path> recordPath;
    // A shared dive's link (`--dive`, the page's `#dive=` fragment) as given, read at the start:
    // the dive plays, then its stage opens with it as the ghost; a bad one is told and ignored.
    std::string diveLink;
    // Where a run (headless or in the window) writes its last dive as a replay, at its end.
    std::optional<std::filesystem::path> diveOut;
    // The window's designer control: PageUp/PageDown step the stage, R reloads the data files.
    bool designer = false;
};

}  // namespace plunge
