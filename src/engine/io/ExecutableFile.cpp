/*
 * Asks Linux for the running program through the /proc/self/exe link; a failed read gives nullopt.
 */
#include "engine/io/ExecutableFile.h"

#include <system_error>

namespace plunge {

std::optional<std::filesystem::path> ExecutableFile() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return exe;
}

}  // namespace plunge
