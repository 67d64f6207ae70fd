#include "app/CommandLine.h"

#include "app/Script.h"
#include "app/StartError.h"
#include "app/TextFile.h"
#include "engine/io/DataDirectory.h"
#include "engine/settings/DeploymentSettings.h"
#include "engine/text/Quoted.h"

#include <charconv>
#include <limits>
#include <optional>

namespace plunge {

namespace {

StartError FlagError(std::string_view flag, const std::string& what) {
    return StartError(std::string(flag) + ": " + what);
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::uint32_t ParseSeed(std::string_view flag, std::string_view text) {
    const auto value = ParseWhole<unsigned long long>(text);
    if (!value) throw FlagError(flag, "expected a whole number, got " + Quoted(text));
    if (*value > std::numeric_limits<std::uint32_t>::max()) {
        throw FlagError(flag, "expected a whole number up to 4294967295, got " + Quoted(text));
    }
    return static_cast<std::uint32_t>(*value);
}

// At least one frame, at most the longest run.
double ParseMaxTime(std::string_view flag, std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !(value >= 1.0 / Script::kFramesPerSecond) ||
        value > LaunchOptions::kLongestRun) {
        throw FlagError(flag, "expected a positive number of seconds from 1/60 (one frame) to " +
                                  std::to_string(static_cast<long long>(LaunchOptions::kLongestRun)) + ", got " + Quoted(text));
    }
    return value;
}

void ParseScreen(std::string_view flag, std::string_view text, LaunchOptions& options) {
    const auto cross = text.find('x');
    const auto bad = [&] {
        return FlagError(flag, "expected WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(LaunchOptions::kMaximumScreenSide) +
                                   ", e.g. 1080x1920, got " + Quoted(text));
    };
    if (cross == std::string_view::npos) throw bad();
    const auto width = ParseWhole<int>(text.substr(0, cross));
    const auto height = ParseWhole<int>(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > LaunchOptions::kMaximumScreenSide ||
        *height > LaunchOptions::kMaximumScreenSide) {
        throw bad();
    }
    options.screenWidth = *width;
    options.screenHeight = *height;
}

// Applies one flag that takes a value.
void ApplyValueFlag(std::string_view flag, const std::string& value, LaunchOptions& options) {
    if (flag == "--script") {
        options.scriptText = TextFile::Read(value, "--script", TextFile::kMaxScriptBytes);
        options.scriptPath = value;
    } else if (flag == "--trace") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.tracePath = value;
    } else if (flag == "--data-dir") {
        if (value.empty()) throw FlagError(flag, "expected a directory");
        options.dataDir = value;
    } else if (flag == "--seed") {
        options.seed = ParseSeed(flag, value);
    } else if (flag == "--screen") {
        ParseScreen(flag, value, options);
    } else if (flag == "--config") {
        options.configText = TextFile::Read(value, "--config", DeploymentSettings::kMaxFileBytes);
        options.configPath = value;
    } else if (flag == "--max-time") {
        options.maxTime = ParseMaxTime(flag, value);
    } else if (flag == "--assets") {
        if (value.empty()) throw FlagError(flag, "expected a directory");
        options.assetsDir = value;
    } else if (flag == "--audio-out") {
        if (value.empty()) throw FlagError(flag, "expected a file name");
        options.audioOut = value;
    }
}

bool TakesValue(std::string_view flag) {
    for (std::string_view known : {"--script", "--trace", "--data-dir", "--seed", "--screen", "--config", "--max-time",
                                    "--assets", "--audio-out"}) {
        if (flag == known) return true;
    }
    return false;
}

bool IsSwitch(std::string_view flag) { return flag == "--headless" || flag == "--help"; }

std::optional<std::string> Variable(const CommandLine::Environment& environment, const char* name) {
    const char* value = environment(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& given,
                                     const CommandLine::Environment& environment) {
    try {
        return DataDirectory::Resolve(given, Variable(environment, "XDG_DATA_HOME"), Variable(environment, "HOME"))
            .Path();
    } catch (const std::runtime_error& error) {
        throw StartError(error.what());
    }
}

}  // namespace

LaunchOptions CommandLine::Parse(const std::vector<std::string>& arguments, const Environment& environment) {
    LaunchOptions options;
    bool help = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // The first word that is not a flag names a command; the rest is the command's own.
        if (!argument.starts_with("-")) {
            options.mode = LaunchOptions::Mode::Command;
            options.command = argument;
            options.commandArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1, arguments.end());
            break;
        }
        const auto equals = argument.find('=');
        const std::string flag = argument.substr(0, equals);
        if (IsSwitch(flag)) {
            if (equals != std::string::npos) throw FlagError(flag, "takes no value");
            if (flag == "--help") help = true;
            if (flag == "--headless") options.headlessAsked = true;
            continue;
        }
        if (!TakesValue(flag)) throw FlagError(flag, "unknown flag (see plunge --help)");
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else {
            // `--script --trace x` lost its value; a value that starts with -- can use `=`.
            if (index + 1 >= arguments.size() || arguments[index + 1].starts_with("--")) {
                throw FlagError(flag, "missing value");
            }
            value = arguments[++index];
        }
        ApplyValueFlag(flag, value, options);
    }
    if (help) options.mode = LaunchOptions::Mode::Help;  // also over a command: `plunge --help prefs`
    options.dataDir = ResolveDataDir(options.dataDir.empty() ? std::nullopt : std::optional(options.dataDir), environment);
    return options;
}

std::string_view CommandLine::Usage() {
    return R"(usage:
  plunge                         the game (until the desktop window exists: a headless session)
  plunge --headless [options]    run without window or audio at 60 frames per game second,
                                 as fast as the CPU allows
    --script FILE                script to play (default: the built-in session, one attempt
                                 that clears stage 1 and reaches the next lobby)
    --trace FILE.jsonl           write the trace, one JSON object per line:
                                 {"frame":N,"t":SECONDS,"ev":KIND,...}
    --data-dir DIR               where the game keeps its data
                                 (default: $XDG_DATA_HOME/plunge, else ~/.local/share/plunge)
    --seed N                     random seed, 0 to 4294967295 (default 0)
    --screen WxH                 screen size in pixels, each side 1 to 16384 (default 1080x1920)
    --config FILE                deployment settings file
    --max-time SECONDS           give up after this many seconds of script clock, 1/60 to 86400
                                 (default 600)
    --audio-out FILE.wav         write the game's sound to a WAV file (default: silence)
  Every run takes --assets DIR: the folder of settings.json and stages.json (default: the
  assets/ folder found above the executable).
  plunge [--data-dir DIR] prefs COMMAND
                                 read and change the preference store (plunge prefs --help)
  plunge [--data-dir DIR] events [--since TIME] [--json]
                                 the local analytics log, oldest first
  plunge [--config FILE] config  every deployment setting, where it came from, secrets masked
  plunge [--assets DIR] validate [DIR]
                                 check the data files with every check a run makes
  plunge --help                  this text
Flags take "--flag value" or "--flag=value".

Script: one command per line, # starts a comment.
  at T ACTION        at T seconds since start
  after D ACTION     D seconds after the previous command (or after a when was met)
  when KIND VALUE    wait until the trace records a KIND event whose main field is VALUE
                     (VALUE is the rest of the line); for ui: the element shown
  end T              stop at T seconds since start
Actions: down X Y, move X Y, up (one finger; screen pixels, origin bottom left), tap NAME
(press and release on a shown interface element), pause, resume (the application going to
the background and back), stage N (the designer control: store stage N and open its lobby).
Times run from 0 to 86400 s, the sum of `after`s too, and are rounded to whole frames of 1/60 s;
X and Y run from 0 to 16384 and N from 0 to 2147483647. The script clock runs
on while paused, game time does not; without `end` the run lasts 1 s past the last command.

The last line on standard output is a JSON summary:
  {"frames":N,"time":SECONDS,"script_complete":BOOL,"exit":CODE,"game_state":NAME,
   "sub_state":NAME,"current_stage":N,"attempts":N,"successes":N,"fails":N}
Exit status: 0 the script completed; 1 it did not complete before --max-time (a when never
met); 2 a bad flag, data file, setting or script line, or a script command that failed
while running.
)";
}

}  // namespace plunge
