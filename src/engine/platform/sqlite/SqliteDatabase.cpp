/*
 * Wraps one SQLite connection from open to close and turns error codes into SqliteError. The
 * constructor installs the arena, opens the file with the flags of its mode, sets the error detail
 * and the busy timeout, and for writing modes chooses the journal. Statements made by Prepare use
 * the same raw handle, so they must be finalised before the connection closes; sqlite3_close
 * refuses to close while any remain.
 */
#include "engine/platform/sqlite/SqliteDatabase.h"

#include "engine/platform/sqlite/SqliteArena.h"
#include "engine/platform/sqlite/SqliteError.h"

#include <sqlite3.h>
#include <string>
#include <utility>

namespace plunge {
namespace {

constexpr int BusyTimeoutMs = 5000;

int OpenFlags(SqliteDatabase::Mode mode) {
    switch (mode) {
    case SqliteDatabase::Mode::ReadOnly: return SQLITE_OPEN_READONLY;
    // Without the URI flag SQLite would take "file:...?immutable=1" as a plain file name.
    case SqliteDatabase::Mode::Immutable: return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    case SqliteDatabase::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case SqliteDatabase::Mode::ReadWriteCreate: return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    return SQLITE_OPEN_READONLY;
}

bool IsWriting(SqliteDatabase::Mode mode) {
    return mode == SqliteDatabase::Mode::ReadWrite || mode == SqliteDatabase::Mode::ReadWriteCreate;
}

// A file: URI with `immutable`, the path percent-encoded where a URI would read it otherwise.
std::string ImmutableUri(const std::filesystem::path& file) {
    // A path /data/50%#1.db becomes file:/data/50%25%231.db?immutable=1. Left as they are, '?' and
    // '#' would end the path early and '%' would start an escape.
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        switch (c) {
        case '%': uri += "%25"; break;
        case '?': uri += "%3F"; break;
        case '#': uri += "%23"; break;
        default: uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) : _file(file) {
    // Has to come before the open, which initialises SQLite. If it is refused, SQLite goes on with
    // its own allocator, so the result is not checked.
    SqliteArena::InstallForProcess();
    const std::string name = mode == Mode::Immutable ? ImmutableUri(file) : file.string();
    // NOMUTEX leaves out SQLite's lock on the connection, which is why one thread at a time may
    // use it.
    const int rc = sqlite3_open_v2(name.c_str(), &_db, OpenFlags(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Built before the close, because the message belongs to the handle. SQLite usually gives
        // a handle even when the open fails, and it must be closed.
        SqliteError error = SqliteError::From(_db, rc, _file, "open");
        sqlite3_close(_db);
        _db = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // The read-only modes skip this step, so there a file that is not a database fails at the
    // first statement that reads it.
    try {
        // Reads the file's header: a file that is not a database fails here.
        if (IsWriting(mode)) ChooseJournal();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close(_db);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(_db); }

// The source is left with a null handle, which sqlite3_close accepts and ignores. The raw handle
// itself does not change, so statements prepared on it stay usable after the move.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _file(std::move(other._file)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    // Without this test, assigning an object to itself would close the handle and then keep it.
    if (this != &other) {
        sqlite3_close(_db);
        _db = std::exchange(other._db, nullptr);
        _file = std::move(other._file);
    }
    return *this;
}

void SqliteDatabase::Execute(std::string_view sql) {
    // A string_view need not end in a zero byte, which sqlite3_exec requires.
    const std::string text(sql);
    // Stops at the first statement that fails; outside a transaction the ones before it stay done.
    const int rc = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw SqliteError::From(_db, rc, _file, "exec");
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(_db, sql, _file); }

long long SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(_db); }

int SqliteDatabase::Changes() const { return sqlite3_changes(_db); }

}  // namespace plunge
