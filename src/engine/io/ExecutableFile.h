#pragma once

#include <filesystem>
#include <optional>

namespace plunge {

// The file the running program was started from (under node, its script), when the platform
// can tell; defined once per platform.
std::optional<std::filesystem::path> ExecutableFile();

}  // namespace plunge
