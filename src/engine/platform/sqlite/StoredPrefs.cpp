/*
 * Keeps a copy of the prefs table in memory and writes batches of changes through to the file.
 * Current compares SQLite's data version with the one last loaded and rereads the table only when
 * they differ. Write commits a batch in one transaction and then makes the same changes to the
 * copy, so a failed write leaves both as they were. Statements are prepared on first use, kept in
 * their slots and reset after each use.
 */
#include "engine/platform/sqlite/StoredPrefs.h"

#include "engine/platform/sqlite/PrefsSchema.h"
#include "engine/platform/sqlite/SqliteTransaction.h"

namespace plunge {
namespace {

std::optional<PrefValue> Decode(const std::string& type, const SqliteStatement& row, int column) {
    // A type name that is not recognised is read as text, so the row is kept: a stored integer 5
    // then comes back as "5".
    switch (TypeNamed(type).value_or(PrefType::Text)) {
    case PrefType::Integer: return PrefValue(static_cast<int>(row.ColumnInt(column)));
    case PrefType::Boolean: return PrefValue(row.ColumnInt(column) != 0);
    case PrefType::Text: return PrefValue(row.ColumnText(column));
    }
    return std::nullopt;
}

void BindValue(SqliteStatement& statement, int index, const PrefValue& value) {
    // The cast picks the overload: a plain int or bool would convert equally well to long long and
    // double, and the call would be ambiguous.
    if (const int* i = std::get_if<int>(&value)) statement.Bind(index, static_cast<long long>(*i));
    else if (const bool* b = std::get_if<bool>(&value)) statement.Bind(index, static_cast<long long>(*b ? 1 : 0));
    else statement.Bind(index, std::string_view(std::get<std::string>(value)));
}

// A statement is reset when its use ends, thrown or not: a half-read SELECT would hold its read open.
class ResetAfter {
public:
    explicit ResetAfter(SqliteStatement& statement) : _statement(statement) {}
    ~ResetAfter() { _statement.Reset(); }
    ResetAfter(const ResetAfter&) = delete;
    ResetAfter& operator=(const ResetAfter&) = delete;

private:
    SqliteStatement& _statement;
};

// The text counts only on the first call for a slot; later calls return the statement already
// there, so a slot must always be used with the same SQL.
SqliteStatement& Prepared(std::optional<SqliteStatement>& slot, SqliteDatabase& db, std::string_view sql) {
    if (!slot) slot.emplace(db.Prepare(sql));
    return *slot;
}

}  // namespace

const StoredPrefs::Values& StoredPrefs::Current() {
    const long long version = DataVersion();
    // An empty _loadedVersion differs from any number, so the first call loads. The version is
    // read before the rows: a commit that lands in between changes it again, and the next call
    // reloads. If Reload throws, the old version stays and the load is retried.
    if (_loadedVersion != version) {
        Reload();
        _loadedVersion = version;
    }
    return _values;
}

long long StoredPrefs::DataVersion() {
    SqliteStatement& pragma = Prepared(_dataVersion, _db, "PRAGMA data_version");
    const ResetAfter reset(pragma);
    pragma.Step();
    return pragma.ColumnInt(0);
}

void StoredPrefs::Reload() {
    SqliteStatement& select = Prepared(_selectAll, _db, "SELECT key, type, value FROM prefs");
    const ResetAfter reset(select);
    // Filled apart and moved in at the end, so an error half-way leaves the previous copy intact.
    Values values;
    while (select.Step()) {
        if (auto value = Decode(select.ColumnText(1), select, 2)) values.emplace(select.ColumnText(0), *value);
    }
    _values = std::move(values);
}

void StoredPrefs::Write(const PendingWrites& pending, const std::function<void()>& beforeCommit) {
    // Declared first, so on an exception the statement guards below reset their statements before
    // the rollback runs.
    SqliteTransaction transaction(_db);
    // Once per connection: parsing it on every write would cost each write its allocations.
    if (!_schemaMade) PrefsSchema::Create(_db);
    // Clearing comes before the single changes, or it would wipe the values set after the
    // DeleteAll.
    if (pending.ClearsAll()) _db.Execute("DELETE FROM prefs");
    SqliteStatement& upsert =
        Prepared(_upsert, _db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    SqliteStatement& erase = Prepared(_erase, _db, "DELETE FROM prefs WHERE key = ?1");
    for (const auto& [key, change] : pending.All()) {
        SqliteStatement& statement = change ? upsert : erase;
        const ResetAfter reset(statement);
        statement.Bind(1, std::string_view(key));
        if (change) {
            statement.Bind(2, TypeName(TypeOf(*change)));
            BindValue(statement, 3, *change);
        }
        statement.Run();
    }
    // If this throws, the transaction rolls back and the copy in memory is not touched.
    if (beforeCommit) beforeCommit();
    transaction.Commit();
    // Set only after the commit, because a rollback also undoes the tables made in this
    // transaction.
    _schemaMade = true;
    Apply(pending);
}

// Our own commits leave data_version as it was: the copy takes them over by hand.
void StoredPrefs::Apply(const PendingWrites& pending) {
    // Without a loaded copy there is nothing to update; the first Current reads it all from the
    // file.
    if (!_loadedVersion) return;
    if (pending.ClearsAll()) _values.clear();
    for (const auto& [key, change] : pending.All()) {
        if (change) _values.insert_or_assign(key, *change);
        else if (const auto it = _values.find(key); it != _values.end()) _values.erase(it);
    }
}

}  // namespace plunge
