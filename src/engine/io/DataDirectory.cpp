#include "engine/io/DataDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace plunge {
namespace {

constexpr std::string_view AppFolder = "plunge";

// The XDG rule: a variable that is empty or not absolute is ignored.
std::optional<std::filesystem::path> Absolute(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

DataDirectory DataDirectory::Resolve(const std::optional<std::filesystem::path>& override,
                                     const std::optional<std::string>& xdgDataHome,
                                     const std::optional<std::string>& home) {
    if (override && !override->empty()) return DataDirectory(*override);
    if (auto xdg = Absolute(xdgDataHome)) return DataDirectory(*xdg / AppFolder);
    if (auto homePath = Absolute(home)) return DataDirectory(*homePath / ".local" / "share" / AppFolder);
    throw std::runtime_error("no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR");
}

DataDirectory DataDirectory::Resolve(const std::optional<std::filesystem::path>& override) {
    return Resolve(override, Variable("XDG_DATA_HOME"), Variable("HOME"));
}

void DataDirectory::EnsureExists() const {
    std::error_code error;
    std::filesystem::create_directories(_path, error);
    if (error || !std::filesystem::is_directory(_path)) {
        const std::string reason = error ? error.message() : "not a directory";
        throw std::runtime_error("cannot make the data directory " + _path.string() + ": " + reason);
    }
}

}  // namespace plunge
