#include "engine/platform/sqlite/SqliteError.h"

#include <sqlite3.h>

namespace plunge {

SqliteError SqliteError::From(sqlite3* db, int rc, const std::filesystem::path& file, std::string_view what) {
    std::string message = file.string() + ": " + std::string(what) + " failed: " + sqlite3_errstr(rc);
    // The connection's message may say more (a syntax error's place, a constraint's name).
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : "";
    if (!detail.empty() && detail != sqlite3_errstr(rc)) message += " (" + detail + ")";
    return SqliteError(rc & 0xff, message);
}

SqliteError SqliteError::NotOurs(const std::filesystem::path& file, std::string_view problem) {
    return SqliteError(SQLITE_NOTADB, file.string() + ": " + std::string(problem));
}

bool SqliteError::IsCorruption() const { return _code == SQLITE_NOTADB || _code == SQLITE_CORRUPT; }

// A read-only directory fails the first read of a write-ahead log with READONLY (no -shm can be
// made) or CANTOPEN; PERM and AUTH are the OS or a guard saying no.
bool SqliteError::IsReadOnly() const {
    return _code == SQLITE_READONLY || _code == SQLITE_CANTOPEN || _code == SQLITE_PERM || _code == SQLITE_AUTH;
}

}  // namespace plunge
