#pragma once

#include <filesystem>
#include <string>

namespace plunge {

// Where a damaged file went: beside it as <name>.corrupt-<UTC time>, with SQLite's side files.
struct MovedAside {
    std::filesystem::path path;  // empty when the move failed
    std::string error;           // why it failed
};

// Moves a damaged store out of the way, so a fresh one can start and the old bytes stay for
// whoever wants them back.
MovedAside MoveCorruptAside(const std::filesystem::path& file);

// What stands where `file` or one of SQLite's side files (-journal, -wal, -shm) should be and
// cannot be opened as a file: "events.sqlite-wal is a directory", "... is a link to nothing".
// Empty when every one is a file or absent.
std::string BlockedPath(const std::filesystem::path& file);

// An SQLite error's text without the file name it starts with, for a report that names it once.
std::string ReasonWithoutFile(std::string message, const std::filesystem::path& file);

}  // namespace plunge
