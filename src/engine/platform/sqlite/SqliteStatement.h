#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plunge {

enum class SqliteColumnType { Integer, Real, Text, Blob, Null };

// One prepared statement of an open SqliteDatabase, finalised with it. Parameters are numbered
// from 1 and always bound, never spliced into the text; columns are numbered from 0.
// Every failure throws SqliteError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql, const std::filesystem::path& file);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, long long value);
    SqliteStatement& Bind(int index, double value);
    /// The text is copied: the view may die before Step().
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& BindNull(int index);

    /// True while a row is ready to read, false once the statement is done.
    bool Step();
    /// Steps to the end, for statements that return no rows.
    void Run();
    /// Ready to run again with new bindings (old ones are cleared).
    void Reset();

    SqliteColumnType ColumnType(int column) const;
    long long ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    void Check(int rc, std::string_view what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
    std::filesystem::path _file;
};

}  // namespace plunge
