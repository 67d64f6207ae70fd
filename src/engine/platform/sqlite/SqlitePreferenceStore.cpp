/*
 * Lays unsaved changes over the rows of an SQLite file, so a read sees the last write even while
 * the file cannot take it. A change goes into _pending and Flush tries to commit everything held
 * there in one transaction; Get and Entries consult _pending before the stored rows. An empty
 * _stored means no file is open, and the next read that needs the file, or the next write, tries
 * to open it again. Open errors are sorted into damage (salvage, move aside, start afresh), no
 * write access (open for reading) and the rest (report). _failureReported ties these paths
 * together, so one outage gives one report.
 */
#include "engine/platform/sqlite/SqlitePreferenceStore.h"

#include "engine/io/CorruptFile.h"
#include "engine/platform/sqlite/PrefsSalvage.h"
#include "engine/platform/sqlite/PrefsSchema.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/prefs/PrefTrace.h"
#include "engine/trace/Trace.h"

#include <ostream>
#include <stdexcept>

namespace plunge {
namespace {

constexpr size_t kKeysNamed = 10;

// ", keeping currentStage, userKey": keys shown without control bytes, at most kKeysNamed.
std::string KeptList(const std::vector<PrefEntry>& kept) {
    if (kept.empty()) return "; nothing in it could be read back";
    std::string list = ", keeping";
    for (size_t i = 0; i < kept.size() && i < kKeysNamed; ++i) {
        list += i == 0 ? " " : ", ";
        for (char c : kept[i].key) list += c >= ' ' && c <= '~' ? c : '?';
    }
    // With 12 keys kept, ten are named and the list ends in " and 2 more".
    if (kept.size() > kKeysNamed) list += " and " + std::to_string(kept.size() - kKeysNamed) + " more";
    return list;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(DataDirectory dataDir, Trace& trace, std::ostream& err)
    : _dataDir(std::move(dataDir)), _trace(&trace), _err(&err) {
    OpenExisting();
}

void SqlitePreferenceStore::OpenExisting() const {
    const std::filesystem::path file = File();
    std::error_code missing;
    // This overload of exists does not throw. A path that cannot be examined counts as missing and
    // leaves _stored empty.
    if (!std::filesystem::exists(file, missing)) return;
    try {
        std::string problem;
        {
            SqliteDatabase db(file, SqliteDatabase::Mode::ReadWrite);
            problem = PrefsSchema::Problem(db);
            if (problem.empty()) {
                try {
                    // A blank database (an empty file) becomes the store; a read-only one is reported on use.
                    PrefsSchema::Create(db);
                } catch (const SqliteError&) {
                }
                _stored.emplace(std::move(db));
                return;
            }
        }
        // Closed first: the connection's side files go with it, and the file moves alone.
        MoveAside(problem);
    } catch (const SqliteError& error) {
        // Damage is asked about first: a directory in the file's place can fail with CANTOPEN,
        // which IsReadOnly accepts too, and the read-only opens could not get past it.
        if (IsDamage(error)) MoveAside(DamageReason(error));
        else if (error.IsReadOnly()) OpenReadOnly(ReasonWithoutFile(error.what(), file));
        else ReportFailure(error.what());
    }
}

// A directory that cannot be written has no room for the -shm a plain read needs: then the file
// is read as it stands. Either way the session's writes stay in memory over what it holds.
void SqlitePreferenceStore::OpenReadOnly(const std::string& reason) const {
    const std::filesystem::path file = File();
    for (const SqliteDatabase::Mode mode : {SqliteDatabase::Mode::ReadOnly, SqliteDatabase::Mode::Immutable}) {
        try {
            SqliteDatabase db(file, mode);
            const std::string problem = PrefsSchema::Problem(db);
            if (!problem.empty()) {
                // A wrong schema ends the attempts at once, since the other mode would find the
                // same tables.
                ReportFailure(file.string() + " is not a preference store (" + problem + ") and cannot be moved aside");
                return;
            }
            _stored.emplace(std::move(db));
            // Set before the direct Report so that the writes that fail later stay quiet, and so
            // that a Flush that does succeed announces the recovery.
            _failureReported = true;
            Report("prefs: " + file.string() + " cannot be written (" + reason +
                   "); its values are read, but no change will be saved");
            return;
        } catch (const SqliteError& error) {
            // Only the last mode's error is reported; a failed ReadOnly open just leads on to
            // Immutable.
            if (mode == SqliteDatabase::Mode::Immutable) ReportFailure(error.what());
        }
    }
}

// A directory or a link to nothing where the file or a side file should be fails like a
// read-only file, but no read-only open can get past it.
bool SqlitePreferenceStore::IsDamage(const SqliteError& error) const {
    return error.IsCorruption() || !BlockedPath(File()).empty();
}

std::string SqlitePreferenceStore::DamageReason(const SqliteError& error) const {
    const std::string blocked = BlockedPath(File());
    return blocked.empty() ? ReasonWithoutFile(error.what(), File()) : blocked;
}

// The order matters: the connection is closed before the file is touched, the rows are salvaged
// while the file still has its name, and the fresh store takes that name only after the move. If
// the move fails, _stored stays empty and the pending writes are untouched.
void SqlitePreferenceStore::MoveAside(const std::string& reason) const {
    _stored.reset();
    const std::filesystem::path file = File();
    const std::vector<PrefEntry> kept = PrefsSalvage::Read(file);
    const MovedAside moved = MoveCorruptAside(file);
    if (moved.path.empty()) {
        ReportFailure("cannot move the damaged " + file.string() + " aside: " + moved.error);
        return;
    }
    // Written before the report, so that the one line can also say that the salvaged rows did not
    // reach the new file.
    const std::string unwritten = StartWith(kept);
    Report("prefs: " + file.string() + " is not a preference store (" + reason + "); moved it to " +
           moved.path.filename().string() + " and started a fresh store" + KeptList(kept) + unwritten);
}

// The rows read back from the damaged file begin the fresh one. Empty, or why they could not.
std::string SqlitePreferenceStore::StartWith(const std::vector<PrefEntry>& kept) const {
    // With nothing salvaged no file is made here; WritePending makes it when there is something to
    // write.
    if (kept.empty()) return {};
    PendingWrites salvaged;
    for (const PrefEntry& entry : kept) salvaged.Set(entry.key, entry.value);
    try {
        _dataDir.EnsureExists();
        _stored.emplace(SqliteDatabase(File(), SqliteDatabase::Mode::ReadWriteCreate));
        // The empty function means the write hook does not run for salvaged rows.
        _stored->Write(salvaged, {});
    } catch (const std::exception& error) {
        // Drops the half-started store so that the next use opens the file anew. The failure is
        // returned as text because the caller adds it to its report.
        _stored.reset();
        return " (they could not be written to it: " + std::string(error.what()) + ")";
    }
    return {};
}

std::optional<PrefValue> SqlitePreferenceStore::Get(std::string_view key) const {
    // Find has three outcomes: null when the key has no pending change, an empty optional for a
    // pending delete, or the new value. A pending delete therefore answers "no value" here without
    // falling through to the row still in the file.
    if (const std::optional<PrefValue>* pending = _pending.Find(key)) return *pending;
    // After a DeleteAll that could not be written, the file still holds its old rows; they must
    // not show through.
    if (_pending.ClearsAll()) return std::nullopt;
    return ReadStored(key);
}

std::optional<PrefValue> SqlitePreferenceStore::ReadStored(std::string_view key) const {
    const StoredPrefs::Values* values = ReadAllStored();
    if (values == nullptr) return std::nullopt;
    const auto it = values->find(key);
    if (it == values->end()) return std::nullopt;
    return it->second;
}

// The pointer leads into the copy inside _stored, so use it before the next refresh or write, or
// before _stored is reset.
const StoredPrefs::Values* SqlitePreferenceStore::ReadAllStored() const {
    if (!_stored) OpenExisting();
    if (!_stored) return nullptr;
    try {
        return &_stored->Current();
    } catch (const SqliteError& error) {
        ReportFailure(error.what());
        return nullptr;
    }
}

std::vector<PrefEntry> SqlitePreferenceStore::Entries() const {
    StoredPrefs::Values values;
    // The stored rows are copied because the pending changes are laid over them. With a=1 and b=2
    // stored, b deleted and c=3 pending, the result is a=1, c=3, in key order.
    if (const StoredPrefs::Values* stored = _pending.ClearsAll() ? nullptr : ReadAllStored()) values = *stored;
    for (const auto& [key, change] : _pending.All()) {
        if (change) values.insert_or_assign(key, *change);
        else values.erase(key);
    }
    std::vector<PrefEntry> entries;
    for (auto& [key, value] : values) entries.push_back({key, std::move(value)});
    return entries;
}

void SqlitePreferenceStore::Set(std::string_view key, const PrefValue& value) {
    TracePrefSet(_trace, key, value);
    // Recorded before the flush, so the value is readable even if writing fails. Flush reports its
    // own failures, which is why its result is not used here.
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

// Tries the write, and once more after moving a damaged file aside. An error from the second try,
// or one that is not damage, is reported and leaves _pending whole for the next call.
bool SqlitePreferenceStore::Flush() {
    if (_pending.Empty()) return true;
    try {
        try {
            WritePending();
        } catch (const SqliteError& error) {
            // Damaged while we ran: keep the file for a look and write everything to a fresh one.
            if (!IsDamage(error)) throw;
            MoveAside(DamageReason(error));
            WritePending();
        }
    } catch (const std::exception& error) {
        ReportFailure(error.what());
        return false;
    }
    // Cleared only once the commit has returned; clearing earlier would lose the changes if the
    // write threw.
    _pending.Clear();
    if (_failureReported) {
        _failureReported = false;
        Report("prefs: " + File().string() + " is written again; nothing was lost");
    }
    return true;
}

void SqlitePreferenceStore::WritePending() {
    // Another process may have made the file since the last look, so an existing one is opened and
    // checked before one is created.
    if (!_stored) OpenExisting();
    if (!_stored) {
        _dataDir.EnsureExists();
        _stored.emplace(SqliteDatabase(File(), SqliteDatabase::Mode::ReadWriteCreate));
    }
    _stored->Write(_pending, _writeHook);
}

void SqlitePreferenceStore::Report(const std::string& line) const {
    *_err << line << '\n';
    _trace->Log(line);
}

void SqlitePreferenceStore::ReportFailure(const std::string& what) const {
    if (_failureReported) return;
    _failureReported = true;
    Report("prefs: cannot use the preference store (" + what + "); changes are kept in memory until it can be written");
}

}  // namespace plunge
