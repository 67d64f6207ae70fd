/*
 * Declares the subcommands on the CLI11 app and, once the words are parsed, turns them into the
 * requests inside LaunchOptions. The constructor runs before the parse and binds each option to a
 * field, which CLI11 fills. Finish must follow the parse, since it sets the mode and the command
 * name and reads the words that were kept as text. Stage keys, times and solve's numbers are kept
 * that way so that their errors can name the command and the range in this program's words. The
 * help constants become the commands' footers.
 */
#include "app/CommandLineCommands.h"

#include "app/CommandLineFlags.h"
#include "app/EventsCommand.h"
#include "app/StartError.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/settings/SettingInfo.h"
#include "engine/text/Quoted.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace plunge {

namespace {

constexpr std::string_view kDataDirVariables =
    "XDG_DATA_HOME, else HOME, gives the default data directory ($XDG_DATA_HOME/plunge, ~/.local/share/plunge).\n";

// Joins the variable names of the settings table, so the help follows the table by itself. With
// `addresses` false the settings that are remote addresses are left out, as a solver trial runs
// with these unset.
std::string SettingVariables(bool addresses) {
    std::string names;
    for (const SettingInfo& setting : AllSettings()) {
        if (!addresses && setting.IsAddress()) continue;
        names += (names.empty() ? "" : ", ") + std::string(setting.variable);
    }
    return names;
}

std::string AdModeVariable() {
    // Appended rather than added: GCC 12 misreads the sum once more code inlines around it.
    std::string text(kHouseAdModeVariable);
    text += " (fail-load, fail-display or never-init) makes the house ads misbehave";
    return text;
}

// Serves solve and preview alike, as preview gets its flight path from the solver.
std::string SolveEnvironmentHelp() {
    return "\nEnvironment: each trial plays as a headless run with no config file and every remote address "
           "unset, so nothing is uploaded; it reads " +
           AdModeVariable() + ", and " + SettingVariables(false) + ".\n";
}

std::string DataDirEnvironmentHelp() {
    return "\nEnvironment: no PLUNGE_ variable applies. " + std::string(kDataDirVariables);
}

// Shared by prefs and each of its verbs, so `plunge prefs set --help` shows the same rules. A raw
// string keeps backslashes as typed, so the escapes appear in the help just as the output writes
// them. The limits are text only: changing one here changes no check.
constexpr std::string_view kPrefsHelp = R"(
A key the game uses takes only what the game takes: currentStage 0 to the stage count,
disabledSound, disabledHaptic, tapMode, slowSpeed, reducedMotion and ghostHidden true or
false, isShowCount, rvShowCount and playSeconds 0 up, interstitialInterval 0 to 86400, hapticStrength 0 to
100, userKey 1 to 64 printable characters, bestDive.KEY (the best dive of stage KEY)
ACCURACY.CENTER.REPLAY. Another existing key keeps its type; a new one is an integer, a boolean
(true/false) or else text.
TYPE is integer, boolean or text. In what is printed, backslash, tab, newline and carriage
return are written \\, \t, \n and \r. Exit status: 0 done, 1 no such key or the store cannot
be written, 2 wrong usage or a value the game would not take.
)";

constexpr std::string_view kConfigHelp = R"(
Prints the config file read, then one line per deployment setting:
  FIELD  SOURCE  VALUE
SOURCE is the environment variable that gave it, "file", or "unset" (that service runs locally).
ad_promise ("on" or "off", off when unset) shows the promise in force: on, no interstitial in
the first 300 s of play since the first start, none within 60 s of the last one whatever the
stored interval says, none after 3 successes in a row, and at most one per 3 attempts.
A last line shows the house-ad mode of PLUNGE_ADS, checked as a run checks it.
Keys are masked (first two characters and the length), as are an address's user and query.
A setting of the wrong format shows "invalid" and is explained on standard error.
Exit status: 0 all given settings are well-formed, 2 wrong usage, a broken file or a bad setting.
)";

constexpr std::string_view kEventsHelp = R"(
TIME is seconds since 1970 or an ISO-8601 UTC date or date-time (2024-05-01,
2024-05-01T12:00:00Z). Exit status: 0, 1 the log cannot be read, 2 wrong usage.
)";

constexpr std::string_view kValidateHelp = R"(
Prints one line per problem on standard error, "assets ok: ..." when clean.
Exit status: 0 clean, 1 a problem was found, 2 wrong usage.
)";

// The cap of 2401 trials follows from the interval: at the worst rate, one half, a 95 % interval
// of 2 points either way needs about (1.96 / 0.02)² × 0.25 = 98² × 0.25 = 2401 draws. The default
// sigma is written again in AddSolve's flag text, and the two have to change together.
constexpr std::string_view kSolveHelp = R"(
Each stage gets a clearing finger script and the windows of its crouch and of its dive
moment: how many frames each timing may move and still clear ("≥ N" when a window still
clears as far as the search looks, so N is only a lower bound).
--human: a person aims at the middle of each window, and each press and release lands off its
aim by a normal error (sigma 35 ms unless --sigma); trials are drawn until both ends of the
95 % (Wilson) interval lie within 2 points of the rate, at most 2401 trials, or --trials N.
Timings that round to the same frames are played once. The same --seed gives the same figures.
--write-assets: the cleared stages' scripts, launch powers and windows go into clears.json in
the assets folder, which the game reads to show a stage's clearing dive and the release that
clears; a stage solved again replaces its entry, the other stages keep theirs, and a stage that
does not clear loses its entry. A clears.json that does not read is refused before solving.
Exit status: 0 every stage clears with windows of at least 3 frames, 1 otherwise, 2 wrong usage
or a data file that cannot be read.
)";

// A command: its help ends with what it takes beyond the flags, and the variables it reads.
CLI::App& AddCommand(CLI::App& parent, const std::string& name, const std::string& description, std::string_view help,
                     const std::string& environment) {
    CLI::App& command = *parent.add_subcommand(name, description);
    // A word the command does not know is passed up to its parent. So the flags of a run given
    // after a command still parse, and RefuseRunOnlyFlags can say that the command does not take
    // them instead of calling them unknown.
    command.fallthrough();
    // The raw help strings open with a newline, which is dropped here; the environment text brings
    // its own newline in front, so a blank line parts the two.
    command.footer(std::string(help.substr(help.starts_with('\n') ? 1 : 0)) + environment);
    return command;
}

void AddJson(CLI::App& command, bool& json, const std::string& what) {
    command.add_flag("--json", json, what)->disable_flag_override();
}

void AddPrefs(CLI::App& app, CommandLineFlags& flags, PrefsRequest& prefs) {
    CLI::App& command = AddCommand(app, "prefs", "read and change the stored preferences", kPrefsHelp, DataDirEnvironmentHelp());
    AddGlobalFlags(command, flags, {"--data-dir", "--assets"});
    // Exactly one verb: `plunge prefs` alone raises the RequiredError that UsageError turns into a
    // list of the verbs. As two cannot be given together, get, set and delete may all write to the
    // same prefs.key.
    command.require_subcommand(1);
    const auto verb = [&](const std::string& name, const std::string& description) -> CLI::App& {
        CLI::App& sub = AddCommand(command, name, description, kPrefsHelp, DataDirEnvironmentHelp());
        AddGlobalFlags(sub, flags, {"--data-dir", "--assets"});
        // `name` is captured by value, since the callback runs during the parse, when this call
        // and the caller's string are gone; `prefs` refers to the request in LaunchOptions, which
        // lives on.
        sub.callback([&prefs, name] { prefs.verb = name; });
        return sub;
    };
    const std::string key = "the preference (one that starts with - goes after --)";
    CLI::App& list = verb("list", "every key, sorted, one per line: KEY<tab>TYPE<tab>VALUE");
    AddJson(list, prefs.json, "one JSON object instead: {\"prefs\":{KEY:VALUE,...}}, each value of its type");
    verb("get", "the value alone").add_option("KEY", prefs.key, key)->required();
    CLI::App& set = verb("set", "store VALUE under KEY, then print the line as list does");
    set.add_option("KEY", prefs.key, key)->required();
    set.add_option("VALUE", prefs.value, "the value, checked against what the game takes")->required();
    verb("delete", "remove the key").add_option("KEY", prefs.key, key)->required();
    verb("reset", "remove every key, without asking");
}

// TIME is kept as text in `since`, and Finish passes it to ParseEventsSince only if --since was
// given.
void AddEvents(CLI::App& app, CommandLineFlags& flags, EventsRequest& events, std::string& since) {
    CLI::App& command =
        AddCommand(app, "events", "the local analytics log, oldest first", kEventsHelp, DataDirEnvironmentHelp());
    AddGlobalFlags(command, flags, {"--data-dir"});
    command.add_option("--since", since, "only events logged at or after TIME")->type_name("TIME");
    AddJson(command, events.json, "one JSON object per event and line");
}

void AddConfig(CLI::App& app, CommandLineFlags& flags, ConfigRequest& config) {
    CLI::App& command = AddCommand(app, "config", "every deployment setting, where it came from, secrets masked",
                                   kConfigHelp, RunEnvironmentHelp());
    AddGlobalFlags(command, flags, {"--data-dir", "--config"});
    AddJson(command, config.json, "one JSON object instead (see the README)");
}

void AddValidate(CLI::App& app, CommandLineFlags& flags, ValidateRequest& validate) {
    CLI::App& command = AddCommand(app, "validate", "check the data files with every check a run makes", kValidateHelp,
                                   "\nEnvironment: no variable applies.\n");
    AddGlobalFlags(command, flags, {"--assets"});
    command.add_option("DIR", validate.dir, "the folder of settings.json, stages.json and looks.json (default: --assets)");
    AddJson(command, validate.json, "one JSON object instead (see the README)");
}

// Switches that need no checking go straight into `solve`; the stage keys and the values of
// --sigma, --seed, --trials, --plot, --jobs and --speed go as text into `keys` and `words`, for
// Finish and FinishSolve to convert. --human is among the words too, since it decides whether
// solve.human exists at all.
void AddSolve(CLI::App& app, CommandLineFlags& flags, SolveRequest& solve, std::vector<std::string>& keys,
              SolveWords& words) {
    CLI::App& command = AddCommand(app, "solve", "find a clearing finger script for each stage and how wide its timing windows are",
                                   kSolveHelp, SolveEnvironmentHelp());
    AddGlobalFlags(command, flags, {"--assets"});
    command.add_option("KEY", keys, "the stages to solve (default: every stage of the catalogue)");
    command.add_flag("--log-trials", solve.logTrials, "print each trial's outcome on standard error")->disable_flag_override();
    AddJson(command, solve.json, "one JSON object instead (see the README)");
    command.add_flag("--write-assets", solve.writeAssets,
                     "write each cleared stage's script and windows into the assets' clears.json (see below)")
        ->disable_flag_override();
    command.add_flag("--human", words.human, "estimate each stage's clear rate for a person (see below)")->disable_flag_override();
    // TakeLast lets a repeated flag override the earlier one, `--jobs 2 --jobs 4` giving 4, where
    // CLI11 by default refuses a second value for a single string. The type name serves the help
    // alone; nothing is converted here.
    const auto value = [&command](const std::string& name, std::string& word, const std::string& type, const std::string& help) {
        command.add_option(name, word, help)->type_name(type)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    value("--sigma", words.sigma, "MS", "with --human: the timing error's standard deviation, 0 to 1000 ms (default 35)");
    value("--seed", words.seed, "N", "with --human: the draws' seed, 0 to 4294967295 (default 0)");
    value("--trials", words.trials, "N", "with --human: exactly N trials a stage, 1 to 1000000 (default: adaptive)");
    value("--plot", words.plot, "FILE.svg", "with --human: draw the windows and the clear rate against the stage index");
    value("--jobs", words.jobs, "N", "stages solved at once, 1 to 1024 (default: one a core)");
    value("--speed", words.speed, "F", "the game speed the trials play at: 1 (default) or 0.75, the slow game of the settings");
}

constexpr std::string_view kPreviewHelp = R"(
The picture (1080 x 1920) shows the stage from the side, its forward running left to right:
the scenery, the board and the goal water as the game draws them, the flight path of the
clearing attempt that plunge solve finds (the diver body each frame from the launch to the
water) and the ring's two marks. A stage that cannot be cleared is drawn without a path.
Exit status: 0 drawn with its path, 1 no clearing path was found, 2 wrong usage, a stage key the
catalogue lacks, a file that cannot be written or a data file that cannot be read.
)";

void AddPreview(CLI::App& app, CommandLineFlags& flags, PreviewRequest& preview, std::string& key, std::string& out) {
    CLI::App& command = AddCommand(app, "preview", "draw a stage from the side with the solver's clearing flight path",
                                   kPreviewHelp, SolveEnvironmentHelp());
    AddGlobalFlags(command, flags, {"--assets"});
    command.add_option("KEY", key, "the stage to draw")->required();
    command.add_option("--out", out, "the PNG file to write")->type_name("FILE.png")->required();
    AddJson(command, preview.json, "one JSON object instead: key, out, clear, marks and path (each point [x,y,z])");
}

constexpr std::string_view kReplayHelp = R"(
FILE holds a replay as plunge writes it (--dive-out) or its base64url text (a link's #dive= part,
or the whole link). The dive is played again headless from the stage's lobby, with no sound, ads
or store, and its outcome printed. A replay from another version of the game, or recorded on
other data files, is refused rather than played as another dive.
--out FILE.gif draws the dive as it plays (offscreen: no display needed) into an animated GIF,
360 x 640 at 15 pictures a second, from the stage's lobby at the press to the last picture before
the result screen, which stays a second; the file is checked before anything is played.
Exit status: 0 the dive came to its verdict, 1 it did not, 2 wrong usage, a file that cannot be
read, is damaged, or comes from another version or other data (the message says which), or a
GIF that cannot be drawn or written.
)";

// Needs no work in Finish: the replay and GIF names go into the request as they are typed, and an
// absent --out leaves replay.out as it was.
void AddReplay(CLI::App& app, CommandLineFlags& flags, ReplayRequest& replay) {
    CLI::App& command = AddCommand(app, "replay", "play a recorded dive again and print its outcome", kReplayHelp,
                                   "\nEnvironment: no variable applies.\n");
    AddGlobalFlags(command, flags, {"--assets"});
    command.add_option("FILE", replay.file, "the replay")->required();
    command.add_option("--out", replay.out, "also draw the dive into this animated GIF")->type_name("FILE.gif");
    AddJson(command, replay.json,
            "one JSON object instead: file, stage, frames, verdict, clear, sub_state, power, flight, flips, accuracy, center, "
            "pose, crash, missed and outcome, and with --out: out, pictures and bytes");
}

// A whole number of solve's flag `flag` from `lowest` to `highest`.
long long SolveNumber(const std::string& flag, const std::string& text, long long lowest, long long highest) {
    // from_chars takes no leading blank or plus sign and reports a number too large for the type
    // as an error. `stop` must reach the end, or 12x would pass as 12. A negative number does
    // parse and is then refused by `lowest`, with the same message.
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest) {
        throw StartError("solve: " + flag + ": expected a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", got " + Quoted(text));
    }
    return value;
}

// The settings offer the one slower speed; any other is refused rather than rounded to it.
bool SolveSlowSpeed(const std::string& text) {
    // Compared as text, so 0.750 and 1.00 are refused as well.
    if (text == "1" || text == "1.0") return false;
    if (text == "0.75") return true;
    throw StartError("solve: --speed: expected 1 or 0.75, got " + Quoted(text.substr(0, 40)));
}

double SolveSigma(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The lower bound is a negated >= because from_chars also reads nan, for which value >= 0.0 is
    // false; inf falls to the upper bound. The limit comes from HumanOptions but the message
    // spells out 1000, so a change of the constant needs the message changed too.
    if (text.empty() || error != std::errc() || stop != end || !(value >= 0.0) || value > HumanOptions::kLargestSigmaMs) {
        throw StartError("solve: --sigma: expected milliseconds from 0 to 1000, got " + Quoted(text));
    }
    return value;
}

// `command` names the command in the message.
int StageKey(const std::string& command, const std::string& text) {
    // Checks the form only: a whole number that fits an int, a negative one included. Whether the
    // catalogue has the stage is not decided here.
    int key = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, key);
    if (text.empty() || error != std::errc() || stop != end) {
        throw StartError(command + ": " + Quoted(text) + " is not a stage key (see plunge " + command + " --help)");
    }
    return key;
}

}  // namespace

// Gives a global flag the same text on the top app and on the commands that list it. A name
// without a branch here is skipped in silence, so a new global flag needs one.
void AddGlobalFlags(CLI::App& app, CommandLineFlags& flags, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (name == "--data-dir") {
            flags.Add(app, name, "DIR", "where the game keeps its data (default: $XDG_DATA_HOME/plunge, else ~/.local/share/plunge)");
        } else if (name == "--assets") {
            flags.Add(app, name, "DIR",
                      "the folder of settings.json, stages.json and looks.json (default: the assets/ folder found above "
                      "the executable)");
        } else if (name == "--config") {
            flags.Add(app, name, "FILE", "deployment settings file (default: plunge.json in the data directory)");
        }
    }
}

// The newline in front sets the text off from a command's help. CommandLine::Parse cuts it with
// substr(1) where the text opens the footer, so the first character must stay a newline.
std::string RunEnvironmentHelp() {
    return "\nEnvironment: " + AdModeVariable() + "; each deployment setting comes from its variable over the config file: " +
           SettingVariables(true) + ". " + std::string(kDataDirVariables);
}

// CLI11 is given references to `options` and to this object's own text members, so neither may be
// moved between here and Finish. The order of the calls is also the order in which the
// unknown-command message lists the commands.
CommandLineCommands::CommandLineCommands(CLI::App& app, CommandLineFlags& flags, LaunchOptions& options)
    : _options(options) {
    app.require_subcommand(0, 1);
    AddPrefs(app, flags, options.prefs);
    AddEvents(app, flags, options.events, _since);
    AddConfig(app, flags, options.config);
    AddValidate(app, flags, options.validate);
    AddSolve(app, flags, options.solve, _solveKeys, _solveWords);
    AddPreview(app, flags, options.preview, _previewKey, _previewOut);
    AddReplay(app, flags, options.replay);
}

// Without a command the options stay as they are and the run is the game itself. Call it once: a
// second call would append the solve keys again.
void CommandLineCommands::Finish(const CLI::App& app) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty()) return;
    _options.mode = LaunchOptions::Mode::Command;
    _options.command = chosen.front()->get_name();
    if (_options.command == "events" && chosen.front()->count("--since") > 0) _options.events.since = ParseEventsSince(_since);
    for (const std::string& key : _solveKeys) _options.solve.keys.push_back(StageKey("solve", key));
    if (_options.command == "solve") FinishSolve(*chosen.front());
    if (_options.command == "preview") {
        _options.preview.key = StageKey("preview", _previewKey);
        // `--out=` is refused before the parse as a missing value, but an empty word after --out
        // counts as given and gets this far.
        if (_previewOut.empty()) throw StartError("preview: --out: expected a file name (see plunge preview --help)");
        _options.preview.out = _previewOut;
    }
}

void CommandLineCommands::FinishSolve(const CLI::App& command) {
    SolveRequest& solve = _options.solve;
    const SolveWords& words = _solveWords;
    // The count guards leave the request's default in place when a flag is absent, instead of
    // reading an empty word as a bad number. --jobs and --speed work with and without --human, so
    // they come before the early return.
    if (command.count("--jobs") > 0) solve.jobs = static_cast<int>(SolveNumber("--jobs", words.jobs, 1, 1024));
    if (command.count("--speed") > 0) solve.slowSpeed = SolveSlowSpeed(words.speed);
    if (!words.human) {
        // Without --human these would have no effect, so they are refused, not ignored.
        for (const char* flag : {"--sigma", "--seed", "--trials", "--plot"}) {
            if (command.count(flag) > 0) throw StartError(std::string("solve: ") + flag + ": only with --human");
        }
        return;
    }
    // Having a value is itself the request for the estimate. emplace starts from the defaults of
    // HumanOptions, which each absent flag leaves standing.
    HumanOptions& human = solve.human.emplace();
    if (command.count("--sigma") > 0) human.sigmaMs = SolveSigma(words.sigma);
    if (command.count("--seed") > 0) human.seed = static_cast<std::uint32_t>(SolveNumber("--seed", words.seed, 0, 4294967295LL));
    if (command.count("--trials") > 0) {
        human.trials = static_cast<int>(SolveNumber("--trials", words.trials, 1, HumanOptions::kMostFixedTrials));
    }
    if (command.count("--plot") > 0) {
        if (words.plot.empty()) throw StartError("solve: --plot: expected a file name");
        solve.plot = words.plot;
    }
}

}  // namespace plunge
