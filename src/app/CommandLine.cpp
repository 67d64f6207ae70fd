/*
 * Turns the argument list into LaunchOptions. Parse declares the run flags and the commands on one
 * CLI11 app, looks for flags that lost their value before CLI11 sees the words, and lets CLI11
 * write into the options, the CommandLineFlags and the CommandLineCommands it holds references to.
 * After that the collected words are read as values and the flags are checked against the mode
 * that came out. Wrong usage leaves as a StartError that names the flag or command; help and
 * version texts come back as an ordinary result.
 */
#include "app/CommandLine.h"

#include "app/CommandLineCommands.h"
#include "app/CommandLineFlags.h"
#include "app/StartError.h"
#include "engine/io/DataDirectory.h"
#include "engine/text/Quoted.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <optional>

namespace plunge {

namespace {

// Flags that only a headless run takes: a command given them is refused rather than ignoring them.
constexpr std::string_view kRunOnlyFlags[] = {"--script", "--trace", "--seed", "--screen", "--max-time", "--audio-out", "--record",
                                              "--dive-out"};

constexpr std::string_view kScriptHelp = R"(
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

// Declares the flags of a run on the top app. Switches write into `options`, `shotWords` collects
// the screenshot words, and what is added through `flags` waits for Apply. All three must outlive
// the parse, as CLI11 keeps references to them.
void AddRunOptions(CLI::App& app, CommandLineFlags& flags, LaunchOptions& options, std::vector<std::string>& shotWords) {
    app.add_flag("--headless", options.headlessAsked,
                 "run without window or audio at 60 frames per game second, as fast as the CPU allows")
        ->disable_flag_override();
    flags.Add(app, "--script", "FILE",
              "script to play (default: the built-in session, one attempt that clears stage 1 and reaches the next lobby)");
    flags.Add(app, "--trace", "FILE.jsonl", "write the trace, one JSON object per line: {\"frame\":N,\"t\":SECONDS,\"ev\":KIND,...}");
    flags.Add(app, "--seed", "N", "random seed, 0 to 4294967295 (default 0)");
    flags.Add(app, "--screen", "WxH", "screen size in pixels, each side 1 to 16384 (default 1080x1920)");
    flags.Add(app, "--max-time", "SECONDS", "give up after this many seconds of script clock, 1/60 to 86400 (default 600)");
    flags.Add(app, "--audio-out", "FILE.wav", "write the game's sound to a WAV file (default: silence)");
    // Two words per use, and TakeAll keeps every use: `--screenshot-at 1 a.png --screenshot-at 2
    // b.png` leaves 1, a.png, 2, b.png in shotWords. They stay text until Screenshot::ParseAll
    // gets them together with the time limit.
    app.add_option("--screenshot-at", shotWords,
                   "draw the frame shown at SECONDS of script clock (0 to --max-time) offscreen, no display needed, at the "
                   "--screen size, and write it as a PNG file; repeatable, each shot its own file; the run then lasts "
                   "until the last shot, past its script's end if need be (exit status 0 once every shot is written)")
        ->type_name("SECONDS FILE.png")
        ->type_size(2)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    flags.Add(app, "--record", "FILE", "in the window: write the session's fingers as a script that --headless --script replays");
    flags.Add(app, "--dive", "LINK",
              "in the window: play the shared dive LINK (...#dive=TEXT, as Share copies it), then its stage with "
              "that dive as the ghost to beat");
    flags.Add(app, "--dive-out", "FILE", "at the end, write the last attempt that came to a verdict as a replay (plunge replay FILE)");
    app.add_flag("--designer", options.designer,
                 "in the window: PageUp/PageDown step the stage, R reloads the data files (at the next lobby)")
        ->disable_flag_override();
    app.add_flag_callback("--no-tutorial", [&options] { options.tutorial = false; },
                          "play stage 0 as any other, without the tutorial's pauses (as plunge solve does)");
    AddGlobalFlags(app, flags, {"--data-dir", "--assets", "--config"});
}

// The long flags of every command: those that take values (with how many each), and the switches.
void CollectFlags(const CLI::App& app, std::map<std::string, int>& valued, std::vector<std::string>& switches) {
    // Counts are kept by name alone over all commands, so a name must take the same number of
    // values wherever it is declared: --seed of a run and --seed of solve both take one. Of two
    // different counts the one read last would win.
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional()) continue;
        for (const std::string& name : option->get_lnames()) {
            if (option->get_items_expected_min() > 0) {
                valued["--" + name] = option->get_items_expected_min();
            } else {
                switches.push_back("--" + name);
            }
        }
    }
    // A filter that accepts everything lists the declared commands; without a filter CLI11 gives
    // those the parse met, and nothing is parsed yet.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        CollectFlags(*command, valued, switches);
    }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// `--script --trace x` lost its value; a value that starts with -- takes the form --flag=VALUE.
void RefuseMisusedFlags(const CLI::App& app, const std::vector<std::string>& arguments) {
    std::map<std::string, int> valued;
    std::vector<std::string> switches;
    CollectFlags(app, valued, switches);
    // After a bare -- every word is positional, so a preference key that looks like a flag may
    // stand there.
    for (std::size_t index = 0; index < arguments.size() && arguments[index] != "--"; ++index) {
        const std::string& argument = arguments[index];
        const std::string flag = argument.substr(0, argument.find('='));
        if (flag != argument && Contains(switches, flag)) throw StartError(flag + ": takes no value");
        const auto found = valued.find(flag);
        if (found == valued.end()) continue;
        // Every value after the flag itself must be there, none of them a flag.
        const auto values = static_cast<std::size_t>(found->second);
        // `--script=` is as long as its flag plus the = sign, so its value is empty.
        bool lost = flag != argument && argument.size() == flag.size() + 1;
        // With = the first value is already in this word, so one fewer is looked for after it:
        // --screenshot-at=3 needs one more word, --screenshot-at needs two, --seed=5 none. The
        // loop stops at the first loss, which also keeps it from reading past the end of the
        // arguments.
        for (std::size_t next = index + 1; next <= index + values - (flag == argument ? 0 : 1); ++next) {
            lost = lost || next == arguments.size() || arguments[next].starts_with("--");
            if (lost) break;
        }
        if (lost) throw StartError(flag + ": missing value");
    }
}

// The deepest command the parse reached.
const CLI::App& Reached(const CLI::App& app) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    return chosen.empty() ? app : Reached(*chosen.front());
}

// "prefs set" for `plunge prefs set`, empty at the top.
std::string CommandPath(const CLI::App& app) {
    std::string path;
    for (const CLI::App* at = &Reached(app); at->get_parent() != nullptr; at = at->get_parent()) {
        path = at->get_name() + (path.empty() ? "" : " " + path);
    }
    return path;
}

// "list, get, set, delete or reset"
std::string CommandNames(const CLI::App& app) {
    const std::vector<const CLI::App*> commands = app.get_subcommands([](const CLI::App*) { return true; });
    std::string names;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        names += (index == 0 ? "" : index + 1 == commands.size() ? " or " : ", ") + commands[index]->get_name();
    }
    return names;
}

// Words CLI11 could not place are looked at first, whatever error it raised: `plunge prefs lst` is
// reported as an unknown command with the list of verbs, even if the error itself says that a
// command is required. A command left out altogether comes next, and the rest keeps the first line
// of CLI11's own wording. The message starts with the path of the command reached and ends with
// where its help is.
StartError UsageError(const CLI::App& app, const CLI::ParseError& error) {
    const CLI::App& reached = Reached(app);
    const bool hasCommands = !reached.get_subcommands({}).empty();
    const std::string path = CommandPath(app);
    const std::string prefix = path.empty() ? "" : path + ": ";
    const std::string see = " (see plunge " + (path.empty() ? "" : path + " ") + "--help)";
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) {
        const std::string& word = extras.front();
        if (word.starts_with("-")) return StartError(prefix + "unknown flag " + Quoted(word) + see);
        if (hasCommands) return StartError(prefix + "unknown command " + Quoted(word) + ": use " + CommandNames(reached) + see);
        return StartError(prefix + "unexpected argument " + Quoted(word) + see);
    }
    // The error arrives as the base class, so the cast tells its kind. A RequiredError at a
    // command without subcommands, such as `prefs get` without KEY, means a missing argument and
    // goes on to the general message.
    if (hasCommands && dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return StartError(prefix + "missing command: " + CommandNames(reached) + see);
    }
    const std::string what = error.what();
    return StartError(prefix + what.substr(0, what.find('\n')) + see);
}

// Run flags are declared on the top app, and commands let words they don't know fall through to
// it, so `plunge config --trace x` parses and has to be refused here. The switches and
// --screenshot-at are not added through `flags`, so they are checked one by one. solve has a
// --seed of its own that is not the run's: `plunge solve --human --seed 5` passes, `plunge --seed
// 5 solve` does not.
void RefuseRunOnlyFlags(const CLI::App& app, const CommandLineFlags& flags, const LaunchOptions& options) {
    const std::string see = " (see plunge " + options.command + " --help)";
    if (app.count("--screenshot-at") > 0) throw StartError("--screenshot-at: only a headless run takes it, not " + options.command + see);
    if (options.headlessAsked) throw StartError("--headless: a command runs no game" + see);
    if (options.designer) throw StartError("--designer: only the window takes it, not " + options.command + see);
    if (flags.Given("--dive")) throw StartError("--dive: only the window takes it, not " + options.command + see);
    if (!options.tutorial) throw StartError("--no-tutorial: only a headless run takes it, not " + options.command + see);
    for (std::string_view flag : kRunOnlyFlags) {
        if (flags.Given(flag)) throw StartError(std::string(flag) + ": only a headless run takes it, not " + options.command + see);
    }
}

// A headless run (asked for, or playing a script) has no window to record or to reload in.
void RefuseWindowOnlyFlags(const LaunchOptions& options) {
    // --script alone counts as headless too. With neither flag there is no cause to name, and
    // nothing is refused.
    if (!options.headlessAsked && !options.scriptPath) return;
    const std::string why = options.headlessAsked ? "--headless" : "--script (played headless)";
    if (options.recordPath) throw StartError("--record: only the window takes it, not " + why);
    if (options.designer) throw StartError("--designer: only the window takes it, not " + why);
    if (!options.diveLink.empty()) throw StartError("--dive: only the window takes it, not " + why);
}

// An unset variable gives nullopt, one set to nothing gives an empty string, so the resolver can
// tell them apart.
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

// The order of steps matters. Both declaring calls come before RefuseMisusedFlags, which reads the
// declared flags. Finish sets the mode and the command name that RefuseRunOnlyFlags uses. Apply
// comes before the screenshots, which are checked against the time limit, and before
// RefuseWindowOnlyFlags, which looks at the paths. `flags` and `commands` must live through the
// parse, since CLI11 writes into them.
LaunchOptions CommandLine::Parse(const std::vector<std::string>& arguments, const Environment& environment) {
    LaunchOptions options;
    CLI::App app("plunge: a one-finger diving game. Without a command, the game in a window (with no display: "
                 "a headless session).",
                 "plunge");
    app.footer(RunEnvironmentHelp().substr(1) + std::string(kScriptHelp));
    app.set_version_flag("--version", std::string(PLUNGE_VERSION), "print the version and exit");
    CommandLineFlags flags;
    std::vector<std::string> shotWords;
    AddRunOptions(app, flags, options, shotWords);
    CommandLineCommands commands(app, flags, options);
    RefuseMisusedFlags(app, arguments);
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help and version are thrown by CLI11 as kinds of ParseError, so they are caught ahead of
        // it. app.help() gives the help of the command reached. Both return before the data
        // directory is resolved, so they work with no HOME set.
        options.mode = LaunchOptions::Mode::Help;
        options.helpText = app.help();
        return options;
    } catch (const CLI::CallForVersion&) {
        options.mode = LaunchOptions::Mode::Help;
        options.helpText = "plunge " + std::string(PLUNGE_VERSION) + "\n";
        return options;
    } catch (const CLI::ParseError& error) {
        throw UsageError(app, error);
    }
    commands.Finish(app);
    if (options.mode == LaunchOptions::Mode::Command) RefuseRunOnlyFlags(app, flags, options);
    flags.Apply(options);
    options.screenshots = Screenshot::ParseAll(shotWords, options.maxTime);
    if (options.mode == LaunchOptions::Mode::Headless) RefuseWindowOnlyFlags(options);
    options.dataDir = ResolveDataDir(options.dataDir.empty() ? std::nullopt : std::optional(options.dataDir), environment);
    return options;
}

}  // namespace plunge
