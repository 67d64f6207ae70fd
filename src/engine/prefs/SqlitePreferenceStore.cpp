/*
 * Keeps preferences in a SQLite table behind a layer of pending changes. A write is traced, added
 * to the pending layer and flushed at once; the layer is cleared only after a commit, so changes
 * that could not be written stay readable and go out with the next write. Reads look at the
 * pending layer first and then at the table, opening the file again if no database is open. A
 * damaged or foreign file is renamed aside, and the next write creates a new one.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/platform/SqliteError.h"
#include "engine/platform/SqliteTransaction.h"
#include "engine/prefs/PrefTrace.h"
#include "engine/prefs/PrefsSchema.h"
#include "engine/trace/Trace.h"

#include <array>
#include <chrono>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace plunge {
namespace {

// SQLite's side files: a hot journal left beside a damaged file would be replayed into the new one.
constexpr std::array<std::string_view, 3> SideFiles = {"-journal", "-wal", "-shm"};

// UTC, so the stamp does not depend on the device's time zone. Its 15 characters fit the buffer.
std::string WallClockStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Takes the stamped name if it is free, otherwise the same name with "-2", then "-3" and so on, so
// an earlier file set aside within the same second is not overwritten.
std::filesystem::path FreeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + WallClockStamp();
    std::filesystem::path candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// The report names the file once.
std::string WithoutFile(std::string message, const std::filesystem::path& file) {
    const std::string prefix = file.string() + ": ";
    // Searching from position 0 backwards matches only at the start, so the path stays if it
    // appears later in the message.
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    return message;
}

// A type name that TypeNamed does not know is read as text, so the row still shows up instead of
// disappearing.
std::optional<PrefValue> Decode(const std::string& type, const SqliteStatement& row, int column) {
    switch (TypeNamed(type).value_or(PrefType::Text)) {
    case PrefType::Integer: return PrefValue(static_cast<int>(row.ColumnInt(column)));
    case PrefType::Boolean: return PrefValue(row.ColumnInt(column) != 0);
    case PrefType::Text: return PrefValue(row.ColumnText(column));
    }
    return std::nullopt;
}

// The counterpart of Decode: booleans go in as 1 or 0 and come back through the comparison with 0,
// so both functions must change together.
void BindValue(SqliteStatement& statement, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) statement.Bind(index, static_cast<long long>(*i));
    else if (const bool* b = std::get_if<bool>(&value)) statement.Bind(index, static_cast<long long>(*b ? 1 : 0));
    else statement.Bind(index, std::string_view(std::get<std::string>(value)));
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(DataDirectory dataDir, Trace& trace, std::ostream& err)
    : _dataDir(std::move(dataDir)), _trace(&trace), _err(&err) {
    OpenExisting();
}

void SqlitePreferenceStore::OpenExisting() const {
    const std::filesystem::path file = File();
    std::error_code missing;
    // This overload returns false on an error instead of throwing, so a path that cannot be
    // checked counts as absent.
    if (!std::filesystem::exists(file, missing)) return;
    try {
        SqliteDatabase db(file, SqliteDatabase::Mode::ReadWrite);
        const std::string problem = PrefsSchema::Problem(db);
        if (!problem.empty()) {
            MoveAside(problem);
            return;
        }
        try {
            // A blank database (an empty file) becomes the store; a read-only one is reported on use.
            PrefsSchema::Create(db);
        } catch (const SqliteError&) {
        }
        // Kept only after the schema check, so on the other paths the member stays empty and the
        // next read or write tries to open the file again.
        _db = std::move(db);
    } catch (const SqliteError& error) {
        // Only corruption moves the file; after other errors it stays in place for a later
        // attempt.
        if (error.IsCorruption()) MoveAside(WithoutFile(error.what(), file));
        else ReportFailure(error.what());
    }
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) const {
    // The connection is closed before the rename; an open one would go on using the file under its
    // new name.
    _db.reset();
    const std::filesystem::path file = File();
    const std::filesystem::path aside = FreeName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        ReportFailure("cannot move the damaged " + file.string() + " aside: " + error.message());
        return;
    }
    for (std::string_view suffix : SideFiles) {
        const std::filesystem::path side = file.string() + std::string(suffix);
        // Side files take the same new base name, so they still belong to the file that was moved.
        if (std::filesystem::exists(side)) std::filesystem::rename(side, aside.string() + std::string(suffix), error);
    }
    Report("prefs: " + file.string() + " is not a preference store (" + reason + "); moved it to " +
           aside.filename().string() + " and started a fresh store");
}

std::optional<PrefValue> SqlitePreferenceStore::Get(std::string_view key) const {
    // Find has three outcomes: a null pointer means no pending change, an empty optional a pending
    // delete, and a filled one a pending value. It comes before ClearsAll because a pending value
    // counts on top of a pending clear.
    if (const std::optional<PrefValue>* pending = _pending.Find(key)) return *pending;
    if (_pending.ClearsAll()) return std::nullopt;
    return ReadStored(key);
}

std::optional<PrefValue> SqlitePreferenceStore::ReadStored(std::string_view key) const {
    if (!_db) OpenExisting();
    if (!_db) return std::nullopt;
    try {
        auto select = _db->Prepare("SELECT type, value FROM prefs WHERE key = ?1");
        select.Bind(1, key);
        if (!select.Step()) return std::nullopt;
        return Decode(select.ColumnText(0), select, 1);
    } catch (const SqliteError& error) {
        ReportFailure(error.what());
        return std::nullopt;
    }
}

std::map<std::string, PrefValue, std::less<>> SqlitePreferenceStore::ReadAllStored() const {
    std::map<std::string, PrefValue, std::less<>> values;
    if (!_db) OpenExisting();
    if (!_db) return values;
    try {
        auto select = _db->Prepare("SELECT key, type, value FROM prefs");
        while (select.Step()) {
            if (auto value = Decode(select.ColumnText(1), select, 2)) values.emplace(select.ColumnText(0), *value);
        }
    } catch (const SqliteError& error) {
        ReportFailure(error.what());
    }
    return values;
}

// Applies the same precedence as Get to the whole table: stored rows unless a clear is pending,
// then each pending change on top. The map supplies the order by key.
std::vector<PrefEntry> SqlitePreferenceStore::Entries() const {
    auto values = _pending.ClearsAll() ? std::map<std::string, PrefValue, std::less<>>{} : ReadAllStored();
    for (const auto& [key, change] : _pending.All()) {
        if (change) values.insert_or_assign(key, *change);
        else values.erase(key);
    }
    std::vector<PrefEntry> entries;
    for (auto& [key, value] : values) entries.push_back({key, std::move(value)});
    return entries;
}

void SqlitePreferenceStore::Set(std::string_view key, const PrefValue& value) {
    // Traced before the write, so the trace holds the change even when the flush fails.
    TracePrefSet(_trace, key, value);
    _pending.Set(key, value);
    Flush();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    TracePrefDelete(_trace, key);
    _pending.Delete(key);
    Flush();
}

void SqlitePreferenceStore::DeleteAll() {
    TracePrefReset(_trace);
    _pending.DeleteAll();
    Flush();
}

// Returns false when the changes could not be written; they then stay pending and the next Flush
// tries them again.
bool SqlitePreferenceStore::Flush() {
    if (_pending.Empty()) return true;
    try {
        try {
            WritePending();
        } catch (const SqliteError& error) {
            // Damaged while we ran: keep the file for a look and write everything to a fresh one.
            if (!error.IsCorruption()) throw;
            MoveAside(WithoutFile(error.what(), File()));
            // One retry only: a second failure, corruption included, goes to the outer handler.
            WritePending();
        }
    } catch (const std::exception& error) {
        ReportFailure(error.what());
        return false;
    }
    _pending.Clear();
    // Clearing the flag lets a later failure be reported again.
    if (_failureReported) {
        _failureReported = false;
        Report("prefs: " + File().string() + " is written again; nothing was lost");
    }
    return true;
}

void SqlitePreferenceStore::WritePending() {
    // Tries the existing file first, so that a damaged one is moved aside before the create mode
    // below opens that path.
    if (!_db) OpenExisting();
    if (!_db) {
        _dataDir.EnsureExists();
        _db.emplace(File(), SqliteDatabase::Mode::ReadWriteCreate);
    }
    // Schema, clear and row changes share one transaction, so they take effect together at Commit.
    SqliteTransaction transaction(*_db);
    PrefsSchema::Create(*_db);
    // Must run before the upserts, or it would delete the values they just wrote.
    if (_pending.ClearsAll()) _db->Execute("DELETE FROM prefs");
    auto upsert = _db->Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    auto erase = _db->Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const auto& [key, change] : _pending.All()) {
        if (change) {
            upsert.Bind(1, std::string_view(key)).Bind(2, TypeName(TypeOf(*change)));
            BindValue(upsert, 3, *change);
            upsert.Run();
            // A statement that has run must be reset before it is bound again for the next key.
            upsert.Reset();
        } else {
            erase.Bind(1, std::string_view(key)).Run();
            erase.Reset();
        }
    }
    // Runs with every change made but not committed; an exception from it skips the commit and
    // reaches Flush.
    if (_writeHook) _writeHook();
    transaction.Commit();
}

void SqlitePreferenceStore::Report(const std::string& line) const {
    *_err << line << '\n';
    _trace->Log(line);
}

// Reports the first failure and stays quiet until a Flush succeeds, so repeated reads of an
// unusable file do not flood the log.
void SqlitePreferenceStore::ReportFailure(const std::string& what) const {
    if (_failureReported) return;
    _failureReported = true;
    Report("prefs: cannot use the preference store (" + what + "); changes are kept in memory until it can be written");
}

}  // namespace plunge
