/*
 * Chooses the data folder from the override or the environment, and makes it on disk only when
 * EnsureExists is called. The longer Resolve takes the variables as arguments, so its choice
 * depends on nothing else; the short one reads them and passes them on.
 */
#include "engine/io/DataDirectory.h"

#include "engine/io/XdgPaths.h"

#include <stdexcept>
#include <system_error>

namespace plunge {
namespace {

constexpr std::string_view AppFolder = "plunge";

}  // namespace

DataDirectory DataDirectory::Resolve(const std::optional<std::filesystem::path>& override,
                                     const std::optional<std::string>& xdgDataHome,
                                     const std::optional<std::string>& home) {
    // An override is used as given, with no "plunge" folder added; an empty one falls through to
    // the environment.
    if (override && !override->empty()) return DataDirectory(*override);
    if (auto xdg = XdgPaths::Absolute(xdgDataHome)) return DataDirectory(*xdg / AppFolder);
    if (auto homePath = XdgPaths::Absolute(home)) return DataDirectory(*homePath / ".local" / "share" / AppFolder);
    throw std::runtime_error("no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir DIR");
}

DataDirectory DataDirectory::Resolve(const std::optional<std::filesystem::path>& override) {
    return Resolve(override, XdgPaths::Variable("XDG_DATA_HOME"), XdgPaths::Variable("HOME"));
}

void DataDirectory::EnsureExists() const {
    std::error_code error;
    // A folder that already exists is no error here, so calling this again does no harm.
    std::filesystem::create_directories(_path, error);
    if (error || !std::filesystem::is_directory(_path)) {
        const std::string reason = error ? error.message() : "not a directory";
        throw std::runtime_error("cannot make the data directory " + _path.string() + ": " + reason);
    }
}

}  // namespace plunge
