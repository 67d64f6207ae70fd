#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plunge::test {

// What one run of the real plunge binary printed and returned.
struct PlungeRun {
    int exit = -1;
    std::string out;
    std::string err;

    // The last line of standard output.
    std::string LastLine() const;
};

// Runs $PLUNGE_BINARY (else the binary of this build) with `arguments` in `workDir`, with XDG_DATA_HOME and HOME pointed
// into `workDir` so nothing reaches the player's data.
// `environment`: more NAME=VALUE settings for the run.
PlungeRun RunPlungeProcess(const std::vector<std::string>& arguments, const std::filesystem::path& workDir,
                           const std::vector<std::string>& environment = {});

// Writes `text` to `path` and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace plunge::test
