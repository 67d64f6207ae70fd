/*
 * Wraps the life of one SQLite statement: the constructor compiles it, Bind fills its parameters,
 * Step moves through the rows, the Column methods read the current row, and Reset readies it for
 * another run. Result codes that signal failure pass through Check, which turns them into
 * SqliteError with the file's name. The connection is borrowed and must outlive the statement.
 */
#include "engine/platform/sqlite/SqliteStatement.h"

#include "engine/platform/sqlite/SqliteError.h"

#include <sqlite3.h>
#include <utility>

namespace plunge {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, const std::filesystem::path& file)
    : _db(db), _file(file) {
    // The length is passed, so the text needs no terminating zero. If this throws, the destructor
    // does not run, but a failed prepare leaves _stmt null and nothing leaks.
    Check(sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr), "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_stmt); }

// The source is left with null handles; finalising null does nothing, so its destructor cannot
// free the statement a second time.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _stmt(std::exchange(other._stmt, nullptr)), _file(std::move(other._file)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released first, or its handle would be lost when
        // overwritten.
        sqlite3_finalize(_stmt);
        _db = std::exchange(other._db, nullptr);
        _stmt = std::exchange(other._stmt, nullptr);
        _file = std::move(other._file);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, long long value) {
    Check(sqlite3_bind_int64(_stmt, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(_stmt, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text64(_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(sqlite3_bind_null(_stmt, index), "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(_stmt);
    // ROW and DONE are both successes but differ from SQLITE_OK, so they must be sorted out before
    // Check, which would throw on them.
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement's own code: sqlite3_errcode may already describe a later call.
    Check(rc, "step");
    return false;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    // The result is ignored: sqlite3_reset repeats the error of the last step, which Step has
    // already thrown. Resetting alone keeps the bindings, hence the second call.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

SqliteColumnType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(_stmt, column)) {
    case SQLITE_INTEGER: return SqliteColumnType::Integer;
    case SQLITE_FLOAT: return SqliteColumnType::Real;
    case SQLITE_TEXT: return SqliteColumnType::Text;
    case SQLITE_BLOB: return SqliteColumnType::Blob;
    default: return SqliteColumnType::Null;
    }
}

long long SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(_stmt, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(_stmt, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (text == nullptr) return {};
    // The size is asked after the text, because fetching the text may convert the value and change
    // its length. The bytes are copied since SQLite's pointer dies with the next step or reset.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

void SqliteStatement::Check(int rc, std::string_view what) const {
    if (rc == SQLITE_OK) return;
    throw SqliteError::From(_db, rc, _file, what);
}

}  // namespace plunge
