/*
 * Reads environment variables and turns their values into paths, treating an empty variable like
 * an unset one.
 */
#include "engine/io/XdgPaths.h"

#include <cstdlib>

namespace plunge {

std::optional<std::filesystem::path> XdgPaths::Absolute(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string> XdgPaths::Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    // Copied, since a later setenv may change what getenv points to.
    return std::string(value);
}

}  // namespace plunge
