/*
 * Runs the real binary as a child process through the shell and collects its exit code and both
 * output streams. RunPlungeProcess builds one command line that changes into the work directory,
 * sets the environment, applies a time limit and redirects the output to two files, which are read
 * back and then removed. The file names are fixed, so two runs must not share a work directory at
 * the same time.
 */
#include "support/PlungeProcess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace plunge::test {

namespace {
// A run that hangs is killed after this long, so it fails its test instead of stalling the suite.
constexpr int kLongestRunSeconds = 600;
// What `timeout` returns for a run it killed.
constexpr int kTimedOut = 137;

// Appends a space and `text` quoted for the shell.
void AppendWord(std::string& command, const std::string& text) {
    // Inside single quotes the shell treats only the quote itself specially, so it is closed,
    // escaped and reopened: it's becomes 'it'\''s'.
    command += " '";
    for (char c : text) {
        if (c == '\'') {
            command += "'\\''";
        } else {
            command += c;
        }
    }
    command += '\'';
}
}  // namespace

std::string PlungeRun::LastLine() const {
    // Works on a copy, dropping all trailing newlines first: "a\nb\n\n" gives "b", and empty
    // output gives an empty string.
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

PlungeRun RunPlungeProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                           const std::vector<std::string>& environment) {
    const char* fromEnvironment = std::getenv("PLUNGE_BINARY");
    const std::string binary = fromEnvironment != nullptr ? fromEnvironment : PLUNGE_BUILT_BINARY;
    const auto outPath = workDir / "stdout.txt";
    const auto errPath = workDir / "stderr.txt";
    std::string command = "cd";
    // The redirections are opened after this change of directory, so workDir has to be an absolute
    // path.
    AppendWord(command, workDir.string());
    // No display, whatever the machine has: a bare `plunge` plays headless.
    command += " && env -u DISPLAY -u WAYLAND_DISPLAY";
    AppendWord(command, "HOME=" + (workDir / "home").string());
    AppendWord(command, "XDG_DATA_HOME=" + (workDir / "xdg").string());
    // Comes after HOME and XDG_DATA_HOME, so a caller's setting of the same name wins.
    for (const std::string& setting : environment) AppendWord(command, setting);
    command += " timeout --signal=KILL " + std::to_string(kLongestRunSeconds);
    AppendWord(command, binary);
    for (const std::string& argument : arguments) AppendWord(command, argument);
    command += " >";
    AppendWord(command, outPath.string());
    command += " 2>";
    AppendWord(command, errPath.string());
    const int status = std::system(command.c_str());
    PlungeRun run;
    // -1 stands for a shell that did not exit normally, for instance one ended by a signal.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    if (run.exit == kTimedOut) run.err += "(killed: still running after " + std::to_string(kLongestRunSeconds) + " s)\n";
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace plunge::test
