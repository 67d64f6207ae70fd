#pragma once

#include "engine/platform/sqlite/SqliteStatement.h"

#include <filesystem>
#include <string_view>

struct sqlite3;

namespace plunge {

// One open SQLite connection, closed on destruction. A writing connection keeps the platform's
// journal (SqliteJournal.cpp of its backend): on the desktop a write-ahead log with
// synchronous=NORMAL, so a committed transaction survives a killed process without a disk flush
// per commit. Busy waits up to a few seconds for another
// process (the game and a `plunge prefs` run may share a file). Every failure throws SqliteError.
// One connection belongs to one thread at a time.
class SqliteDatabase {
public:
    enum class Mode {
        ReadOnly,
        // Read-only, and taken not to change while open: no lock and no side file is made, so a
        // store in a directory that cannot be written still reads (a -wal left there is not read).
        Immutable,
        ReadWrite,        // the file must exist
        ReadWriteCreate,  // made empty when missing (its directory must exist)
    };

    SqliteDatabase(const std::filesystem::path& file, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs one or more statements that take no parameters and return no rows.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);

    long long LastInsertRowId() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    const std::filesystem::path& File() const { return _file; }

private:
    // Sets the journal mode and how often it syncs; defined once per platform.
    void ChooseJournal();

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
};

}  // namespace plunge
