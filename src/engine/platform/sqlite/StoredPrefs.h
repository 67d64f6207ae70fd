#pragma once

#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/prefs/PendingWrites.h"
#include "engine/prefs/PrefValue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace plunge {

// An open store file: its connection, the statements it runs again and again, and a copy of its
// rows in memory. The copy is read again only when another connection (`plunge prefs`) has
// committed since, which `PRAGMA data_version` tells without reading the rows.
// Every failure throws SqliteError.
class StoredPrefs {
public:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    explicit StoredPrefs(SqliteDatabase db) : _db(std::move(db)) {}

    SqliteDatabase& Db() { return _db; }
    /// The rows as the file holds them now.
    const Values& Current();
    /// One transaction: the schema, the writes, `beforeCommit` (may throw), the commit.
    void Write(const PendingWrites& pending, const std::function<void()>& beforeCommit);

private:
    long long DataVersion();
    void Reload();
    void Apply(const PendingWrites& pending);

    // First: the statements below are finalised before the connection closes.
    SqliteDatabase _db;
    // Prepared on first use: a blank read-only file has no table to prepare them on.
    std::optional<SqliteStatement> _dataVersion;
    std::optional<SqliteStatement> _selectAll;
    std::optional<SqliteStatement> _upsert;
    std::optional<SqliteStatement> _erase;
    Values _values;
    std::optional<long long> _loadedVersion;
    bool _schemaMade = false;
};

}  // namespace plunge
