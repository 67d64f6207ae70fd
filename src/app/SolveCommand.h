#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {

// `plunge solve [--trials] [KEY...]`: finds a clearing script for each stage asked for (every stage of the
// catalogue when none is named) and how wide its timing windows are. Each trial runs headless in
// a fresh temporary data directory with every remote address unset, so nothing is uploaded;
// `--trials` prints each trial's outcome to `err`.
// Returns 0 when every stage clears with windows of at least 3 frames, 1 otherwise, 2 for bad
// arguments or data files.
int RunSolveCommand(const std::vector<std::string>& arguments, const std::filesystem::path& assetsDir,
                    std::ostream& out, std::ostream& err);

}  // namespace plunge
