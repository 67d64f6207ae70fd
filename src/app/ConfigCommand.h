#pragma once

#include "app/LaunchOptions.h"
#include "engine/settings/Environment.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace plunge {

/// `plunge config [--json]`: every deployment setting, where it came from, and its value with
/// secrets masked; `configFile` is `--config`, when given. Returns 0 when every given setting is
/// well-formed, 2 for a broken config file or a badly formed setting (each named on standard
/// error).
int RunConfigCommand(const ConfigRequest& request, const std::filesystem::path& dataDir,
                     const std::optional<std::filesystem::path>& configFile, const EnvLookup& env, std::ostream& out,
                     std::ostream& err);

}  // namespace plunge
