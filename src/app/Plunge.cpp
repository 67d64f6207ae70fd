/*
 * Turns the command line into one run and its exit status. The parsed options lead to the help
 * text, to a subcommand looked up in a table, or to the game itself, played in a window or
 * headless. The windowed game falls back to the headless run when no display is named or no window
 * can be made. Standard exceptions that nothing handles on the way end in RunPlunge, which prints
 * their message and returns the refusal status.
 */
#include "app/Plunge.h"

#include "app/CommandLine.h"
#include "app/ConfigCommand.h"
#include "app/DefaultSession.h"
#include "app/EventsCommand.h"
#include "app/GameAssets.h"
#include "app/HeadlessRunner.h"
#include "app/PreviewCommand.h"
#include "app/PrefsCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotSession.h"
#include "app/ScriptParser.h"
#include "app/SolveCommand.h"
#include "app/ValidateCommand.h"
#include "app/WindowRunner.h"
#include "engine/settings/SettingsError.h"
#include "engine/text/Quoted.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

namespace {

constexpr int kRefused = 2;

using CommandFunction = int (*)(const LaunchOptions& options, std::ostream& out, std::ostream& err);

struct Command {
    std::string_view name;
    // A plain function pointer: the lambdas in the table capture nothing, so they convert to it
    // and the table can be constexpr.
    CommandFunction run;
};

// `plunge NAME ...`: each subcommand is one row (CommandLine knows what each takes).
constexpr Command kCommands[] = {
    {"prefs", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         // The stage count goes in as a callable, so the catalogue is loaded only if the command
         // asks for it. The capture of o by reference holds because the callable is used only
         // during this call.
         return RunPrefsCommand(o.prefs, o.dataDir, [&o] { return CatalogueStageCount(o.assetsDir); }, out, err);
     }},
    {"events", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         return RunEventsCommand(o.events, o.dataDir, out, err);
     }},
    {"config", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         return RunConfigCommand(o.config, o.dataDir, o.configPath, ProcessEnvironment(), out, err);
     }},
    {"validate", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         // Locate runs before the command is entered, so an exception from it reaches the handlers
         // in RunPlunge, not any inside the command.
         return RunValidateCommand(o.validate, GameAssets::Locate(o.assetsDir), out, err);
     }},
    {"solve", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         return RunSolveCommand(o.solve, GameAssets::Locate(o.assetsDir), out, err);
     }},
    {"preview", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         return RunPreviewCommand(o.preview, GameAssets::Locate(o.assetsDir), out, err);
     }},
    {"replay", [](const LaunchOptions& o, std::ostream& out, std::ostream& err) {
         return RunReplayCommand(o.replay, GameAssets::Locate(o.assetsDir), out, err);
     }},
};

int RunCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    for (const Command& command : kCommands) {
        if (command.name == options.command) return command.run(options, out, err);
    }
    err << "plunge: no command " << Quoted(options.command) << " runs\n";
    return kRefused;
}

Script LoadScript(const LaunchOptions& options) {
    // With a script path the text comes from options.scriptText; the file itself is not opened
    // here.
    if (!options.scriptPath) return ScriptParser::Parse(DefaultSession::Script(), "built-in session");
    return ScriptParser::Parse(options.scriptText, options.scriptPath->string());
}

// The window, unless there is no display: then the reason, in one line, for the headless run.
std::optional<std::string> NoDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and one non-empty variable is enough to go on and try a
    // window.
    const bool any = (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
    if (!any) return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return std::nullopt;
}

int RunHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    HeadlessRunner runner(options, LoadScript(options), err);
    std::optional<ScreenshotSession> screenshots;
    // Emplaced before Run and declared after the runner, so it spans the whole run and is
    // destroyed before the runner it was given.
    if (!options.screenshots.empty()) screenshots.emplace(options, runner);
    const RunResult result = runner.Run();
    if (!result.error.empty()) err << "plunge: " << result.error << "\n";
    // The summary is printed for a failed run too; the error line goes to the other stream.
    out << result.SummaryLine() << "\n";
    return result.exit;
}

// A bare `plunge`: the window, or the headless session where no window opens.
int RunGame(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::string> reason = NoDisplay();
    if (!reason) {
        // Only NoWindowError leads to the headless session, whether it comes from building the
        // window or from running it. Other exceptions pass on to RunPlunge.
        try {
            WindowRunner window(options, err, {});
            SteadyFrameClock clock;
            return window.Run(clock);
        } catch (const NoWindowError& error) {
            reason = error.what();
        }
    }
    // Keeps the first line of the reason: "a\nb" is shown as "a". Without a line break find
    // returns npos and substr keeps the whole text.
    err << "plunge: " << reason->substr(0, reason->find('\n')) << "; playing the headless session\n";
    return RunHeadless(options, out, err);
}

}  // namespace

int RunPlunge(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Skips the program name. With argc 0 the offset is 0 too, which gives an empty range instead
    // of one that starts past its end.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        const LaunchOptions options = CommandLine::Parse(arguments, [](const char* name) { return std::getenv(name); });
        switch (options.mode) {
            case LaunchOptions::Mode::Help:
                out << options.helpText;
                return 0;
            case LaunchOptions::Mode::Command:
                return RunCommand(options, out, err);
            case LaunchOptions::Mode::Headless:
                // This mode also covers a bare launch, so it leaves the switch and the tests below
                // choose between the headless run and the window.
                break;
        }
        // A script is played headless, as fast as it goes; screenshots are drawn offscreen.
        if (options.headlessAsked || options.scriptPath || !options.screenshots.empty()) {
            return RunHeadless(options, out, err);
        }
        return RunGame(options, out, err);
    } catch (const SettingsError& error) {  // a deployment setting that is not well-formed
        err << "plunge: " << error.what() << "\n";
        return kRefused;
    } catch (const std::exception& error) {  // a StartError, or a trace that could not be written
        err << "plunge: " << error.what() << "\n";
        return kRefused;
    }
}

}  // namespace plunge
