#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace plunge {

// A failed SQLite call: the message names the database file and what SQLite said; Code() is the
// primary result code (SQLITE_NOTADB, SQLITE_FULL, SQLITE_READONLY, ...) for callers that recover.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

    /// From a failed call `what` on `db` (may be null) that returned `rc`.
    static SqliteError From(sqlite3* db, int rc, const std::filesystem::path& file, std::string_view what);

    /// A database that is not ours (a table of another schema): reported and handled as one that
    /// is not a database at all.
    static SqliteError NotOurs(const std::filesystem::path& file, std::string_view problem);

    int Code() const { return _code; }
    /// The file is not a database or is damaged: the caller may move it aside.
    bool IsCorruption() const;
    /// The file may be read but not written here (a read-only file or directory).
    bool IsReadOnly() const;

private:
    int _code = 0;
};

}  // namespace plunge
