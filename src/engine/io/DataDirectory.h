#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plunge {

// Where the game keeps its files. Resolving touches nothing on disk, so a start that is refused
// (a bad flag, a bad setting) leaves no trace; EnsureExists() makes the folder before a write.
class DataDirectory {
public:
    explicit DataDirectory(std::filesystem::path path) : _path(std::move(path)) {}

    /// `--data-dir` wins, then $XDG_DATA_HOME/plunge, then $HOME/.local/share/plunge. Empty or
    /// relative variables count as unset. Throws std::runtime_error when none is usable.
    static DataDirectory Resolve(const std::optional<std::filesystem::path>& override,
                                 const std::optional<std::string>& xdgDataHome, const std::optional<std::string>& home);
    /// The same, reading the process environment.
    static DataDirectory Resolve(const std::optional<std::filesystem::path>& override);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }
    /// Makes the folder and its parents; throws std::runtime_error naming the folder on failure.
    void EnsureExists() const;

private:
    std::filesystem::path _path;
};

}  // namespace plunge
