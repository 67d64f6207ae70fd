#pragma once

#include "engine/settings/Environment.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

extern const std::string_view ConfigUsage;

/// `plunge config`: every deployment setting, where it came from, and its value with secrets
/// masked. `args` are the words after `config`; `configFile` is `--config`, when given.
/// Returns 0 when every given setting is well-formed, 2 for wrong usage, a broken config file or
/// a badly formed setting (each named on standard error).
int RunConfigCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                     const std::optional<std::filesystem::path>& configFile, const EnvLookup& env, std::ostream& out,
                     std::ostream& err);

}  // namespace plunge
