#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {

// `plunge validate [DIR]`: checks settings.json and stages.json of DIR (default `assetsDir`)
// without starting the game, with every check a run makes. Prints one line per problem to
// `err`, "assets ok: ..." to `out` when clean; returns 0 when clean, 1 otherwise, 2 for bad
// arguments.
int RunValidateCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                       std::ostream& err);

}  // namespace plunge
