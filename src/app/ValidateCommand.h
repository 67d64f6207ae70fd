#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <ostream>

namespace plunge {

// `plunge validate [DIR] [--json]`: checks settings.json and stages.json of DIR (default
// `assetsDir`) without starting the game, with every check a run makes. Prints one line per
// problem to `err`, and "assets ok: ..." to `out` when clean, or with --json one object on `out`.
// Returns 0 when clean, 1 otherwise.
int RunValidateCommand(const ValidateRequest& request, const std::filesystem::path& assetsDir, std::ostream& out,
                       std::ostream& err);

}  // namespace plunge
