#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <ostream>

namespace plunge {

// The solver's trials, and every run a tool plays, talk to nobody: clears the process's remote addresses.
void UnsetRemoteAddresses();

// `plunge solve [--trials] [--json] [KEY...]`: finds a clearing script for each stage asked for (every stage of the
// catalogue when none is named) and how wide its timing windows are. Each trial runs headless in
// a fresh temporary data directory with every remote address unset, so nothing is uploaded;
// `--trials` prints each trial's outcome to `err`; `--json` prints one object instead of the text;
// `--write-assets` puts the cleared stages' scripts into the assets' clears.json, keeping the
// entries of stages not solved this time (so the file must read when KEYs are named).
// Returns 0 when every stage clears with windows of at least 3 frames, 1 otherwise, 2 for a key
// the catalogue lacks or data files that cannot be read.
int RunSolveCommand(const SolveRequest& request, const std::filesystem::path& assetsDir,
                    std::ostream& out, std::ostream& err);

}  // namespace plunge
