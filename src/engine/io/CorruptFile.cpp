/*
 * Gets a damaged SQLite store out of the way and explains paths that cannot be opened as files.
 * MoveCorruptAside picks an unused time-stamped name, renames the main file and then its side
 * files; BlockedPath checks the same set of names without changing anything.
 */
#include "engine/io/CorruptFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

namespace plunge {

namespace {

// SQLite's side files: a hot journal left beside a damaged file would be replayed into the new one.
constexpr std::array<std::string_view, 3> kSideFiles = {"-journal", "-wal", "-shm"};

std::string WallClockStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The stamp counts whole seconds, so a second move within the same second finds its name taken and
// gets "-2", then "-3".
std::filesystem::path FreeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + WallClockStamp();
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Present as an entry, a dangling link included.
bool IsThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// An absent path gives an empty answer, as SQLite can create it. The entry is tested first without
// following links, so when the followed status then finds nothing, the entry must be a link whose
// target is gone.
std::string WhyNotAFile(const std::filesystem::path& path) {
    if (!IsThere(path)) return {};
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const std::string name = path.filename().string();
    if (error || !std::filesystem::exists(status)) return name + " is a link to nothing";
    if (std::filesystem::is_directory(status)) return name + " is a directory";
    if (!std::filesystem::is_regular_file(status)) return name + " is not a regular file";
    return {};
}

}  // namespace

MovedAside MoveCorruptAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreeName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    // When the main file stays, its side files stay too, so the set is not split.
    if (error) return {{}, error.message()};
    for (std::string_view suffix : kSideFiles) {
        const std::filesystem::path side = file.string() + std::string(suffix);
        // The suffix goes after the new name, as SQLite pairs files by name: the -wal file ends in
        // ".corrupt-<time>-wal".
        if (IsThere(side)) std::filesystem::rename(side, aside.string() + std::string(suffix), error);
    }
    return {aside, {}};
}

std::string BlockedPath(const std::filesystem::path& file) {
    if (std::string why = WhyNotAFile(file); !why.empty()) return why;
    for (std::string_view suffix : kSideFiles) {
        if (std::string why = WhyNotAFile(file.string() + std::string(suffix)); !why.empty()) return why;
    }
    return {};
}

std::string ReasonWithoutFile(std::string message, const std::filesystem::path& file) {
    const std::string prefix = file.string() + ": ";
    // Only a prefix at the very start is cut: "/d/a.sqlite: disk I/O error" becomes "disk I/O
    // error", and other messages pass unchanged.
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    return message;
}

}  // namespace plunge
