/*
 * Collects the rows of a damaged prefs table that can still be read. Three passes fill one map:
 * forward by rowid, backward by rowid, then single lookups of keys found through the index. Each
 * pass swallows its own SQLite errors, so damage met by one does not stop the next, and a file
 * that cannot be opened gives an empty result. Rows whose stored type does not fit the type they
 * name are dropped by Decode.
 */
#include "engine/platform/sqlite/PrefsSalvage.h"

#include "engine/io/CorruptFile.h"
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "engine/platform/sqlite/SqliteError.h"

#include <climits>
#include <functional>
#include <map>
#include <optional>

namespace plunge {
namespace {

using Found = std::map<std::string, PrefValue, std::less<>>;

// Columns 0 key, 1 type, 2 value.
std::optional<PrefEntry> Decode(const SqliteStatement& row) {
    if (row.ColumnType(0) != SqliteColumnType::Text || row.ColumnType(1) != SqliteColumnType::Text) return std::nullopt;
    const std::optional<PrefType> type = TypeNamed(row.ColumnText(1));
    if (!type) return std::nullopt;
    const SqliteColumnType stored = row.ColumnType(2);
    switch (*type) {
    case PrefType::Integer: {
        if (stored != SqliteColumnType::Integer) return std::nullopt;
        const long long value = row.ColumnInt(2);
        // SQLite integers have 64 bits and the preference holds an int: 3000000000 is dropped
        // rather than cut to another number.
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return PrefEntry{row.ColumnText(0), PrefValue(static_cast<int>(value))};
    }
    case PrefType::Boolean: {
        if (stored != SqliteColumnType::Integer || (row.ColumnInt(2) != 0 && row.ColumnInt(2) != 1)) return std::nullopt;
        return PrefEntry{row.ColumnText(0), PrefValue(row.ColumnInt(2) == 1)};
    }
    case PrefType::Text:
        if (stored != SqliteColumnType::Text) return std::nullopt;
        return PrefEntry{row.ColumnText(0), PrefValue(row.ColumnText(2))};
    }
    return std::nullopt;
}

// Steps `sql` until its end or the first damage, handing each row on.
void Scan(SqliteDatabase& db, const char* sql, const std::function<void(const SqliteStatement&)>& take) {
    // Preparing is inside the block too, so a missing table or index counts as a scan without
    // rows. Rows handed on before the damage are kept.
    try {
        SqliteStatement select = db.Prepare(sql);
        while (select.Step()) take(select);
    } catch (const SqliteError&) {
    }
}

void Keep(Found& found, const SqliteStatement& row) {
    // emplace does not overwrite, so the first pass that decodes a key wins and meeting the same
    // row again changes nothing.
    if (std::optional<PrefEntry> entry = Decode(row)) found.emplace(std::move(entry->key), std::move(entry->value));
}

}  // namespace

std::vector<PrefEntry> PrefsSalvage::Read(const std::filesystem::path& file) {
    Found found;
    try {
        // Without a write-ahead log there is nothing beyond the file itself, and with a side
        // file blocked nothing else can be read: then the file is read as it stands, making no
        // side file beside it.
        std::error_code missing;
        // With a log present, a normal read-only open also sees transactions that have not yet
        // been copied into the main file. The error_code form gives false for a missing log
        // instead of throwing.
        const bool useLog = std::filesystem::is_regular_file(file.string() + "-wal", missing) && BlockedPath(file).empty();
        SqliteDatabase db(file, useLog ? SqliteDatabase::Mode::ReadOnly : SqliteDatabase::Mode::Immutable);
        const auto keep = [&found](const SqliteStatement& row) { Keep(found, row); };
        Scan(db, "SELECT key, type, value FROM prefs ORDER BY rowid", keep);
        // If rows 40 to 50 and 70 to 80 sit on bad pages, the forward scan gives 1 to 39 and this
        // one gives the end down to 81. Rows 51 to 69 are left for the lookups by key.
        Scan(db, "SELECT key, type, value FROM prefs ORDER BY rowid DESC", keep);
        std::vector<std::string> keys;
        // This is the index SQLite makes by itself for the text primary key. It holds the keys, so
        // the scan needs no table page, and INDEXED BY makes the statement fail rather than fall
        // back to the table.
        Scan(db, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key",
             [&keys](const SqliteStatement& row) { keys.push_back(row.ColumnText(0)); });
        for (const std::string& key : keys) {
            if (found.contains(key)) continue;
            // Caught for each key, so a row on a bad page costs that row and the loop goes on.
            try {
                SqliteStatement select = db.Prepare("SELECT key, type, value FROM prefs WHERE key = ?1");
                select.Bind(1, std::string_view(key));
                if (select.Step()) Keep(found, select);
            } catch (const SqliteError&) {
            }
        }
    } catch (const SqliteError&) {
    }
    std::vector<PrefEntry> entries;
    for (auto& [key, value] : found) entries.push_back({key, std::move(value)});
    return entries;
}

}  // namespace plunge
