#pragma once

#include "engine/io/DataDirectory.h"
#include "engine/platform/sqlite/StoredPrefs.h"
#include "engine/prefs/PendingWrites.h"
#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <iosfwd>
#include <optional>

namespace plunge {

class SqliteError;
class Trace;

// The store in `prefs.sqlite` in the data directory, made on the first write. Each write is one
// transaction, committed before the call returns (it outlives a killed process). Reads come
// from a copy in memory that follows every commit, this process's or another's.
// A file that is not a store (garbage, a wrong table, a damaged page) is moved aside to
// `prefs.sqlite.corrupt-YYYYMMDD-HHMMSS` and a fresh store begins with the rows that could still
// be read from it (PrefsSalvage), named in the report. When the file cannot be
// written, that is reported once and the writes are held in memory over what can be read, so
// reads see the last write; each later write (or Flush) tries them again. A file in a directory
// that cannot be written is opened read-only: its values are read and the writes stay in memory.
// Reports go to `err` as one line and to the trace as `log`.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";
    /// Runs inside every write transaction, before the commit.
    using WriteHook = std::function<void()>;

    SqlitePreferenceStore(DataDirectory dataDir, Trace& trace, std::ostream& err);

    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, const PrefValue& value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override;

    /// Writes what is held in memory; true when nothing is left pending.
    bool Flush();
    bool HasPendingWrites() const { return !_pending.Empty(); }
    std::filesystem::path File() const { return _dataDir.File(FileName); }
    /// For tests: a hook that throws SqliteError acts out a full disk or a read-only file.
    void SetWriteHook(WriteHook hook) { _writeHook = std::move(hook); }

private:
    // Const: reads open a file that another process (`plunge prefs`) made since we started.
    void OpenExisting() const;
    void OpenReadOnly(const std::string& reason) const;
    bool IsDamage(const SqliteError& error) const;
    std::string DamageReason(const SqliteError& error) const;
    void MoveAside(const std::string& reason) const;
    std::string StartWith(const std::vector<PrefEntry>& kept) const;
    void WritePending();
    std::optional<PrefValue> ReadStored(std::string_view key) const;
    // Null when the file cannot be read (reported).
    const StoredPrefs::Values* ReadAllStored() const;
    void Report(const std::string& line) const;
    void ReportFailure(const std::string& what) const;

    DataDirectory _dataDir;
    Trace* _trace = nullptr;
    std::ostream* _err = nullptr;
    // Mutable: reading opens the file when it appears and refreshes the copy of its rows.
    mutable std::optional<StoredPrefs> _stored;
    PendingWrites _pending;
    WriteHook _writeHook;
    // Once per outage; cleared when the pending writes reach the file.
    mutable bool _failureReported = false;
};

}  // namespace plunge
