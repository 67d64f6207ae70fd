/*
 * Decides whether an open database is a preferences store, and creates its table. Problem runs
 * SQLite's own check, then compares the tables and the columns, and returns the first thing that
 * is wrong. Create leaves an existing prefs table as it is, whatever its columns, so a file of
 * unknown origin has to pass Problem first.
 */
#include "engine/platform/sqlite/PrefsSchema.h"

#include "engine/platform/sqlite/SqliteDatabase.h"

#include <vector>

namespace plunge {
namespace {

// Compared in order, so it must follow the column list in Create.
const std::vector<std::string> Columns = {"key", "type", "value"};
constexpr size_t kReportLength = 160;

// SQLite's check report runs over several lines ("*** in database main ***\nPage 6: ...").
std::string OneLine(const std::string& report) {
    std::string line;
    // Line breaks and other bytes outside printable ASCII become spaces, so "main ***\nPage 6"
    // reads "main *** Page 6". Text past 160 bytes is cut and marked with dots.
    for (char c : report.substr(0, kReportLength)) line += (c >= ' ' && c <= '~') ? c : ' ';
    return report.size() > kReportLength ? line + "..." : line;
}

std::vector<std::string> TableNames(SqliteDatabase& db) {
    std::vector<std::string> names;
    // SQLite's own tables are listed here too: AUTOINCREMENT in the prefs table would add
    // sqlite_sequence, and Problem would then refuse the file.
    auto select = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (select.Step()) names.push_back(select.ColumnText(0));
    return names;
}

}  // namespace

std::string PrefsSchema::Problem(SqliteDatabase& db) {
    auto check = db.Prepare("PRAGMA quick_check");
    // A sound file gives the single row "ok"; otherwise the first row of the report is enough for
    // the message.
    if (check.Step() && check.ColumnText(0) != "ok") return "damaged: " + OneLine(check.ColumnText(0));
    const std::vector<std::string> tables = TableNames(db);
    if (tables.empty()) return {};
    if (tables != std::vector<std::string>{"prefs"}) return "holds other tables than prefs";
    std::vector<std::string> columns;
    auto info = db.Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    while (info.Step()) columns.push_back(info.ColumnText(0));
    if (columns != Columns) return "its prefs table has other columns than key, type, value";
    return {};
}

// value has no declared type, so SQLite stores an integer or a text as it was bound, which
// PrefsSalvage relies on when it compares the stored type with the named one. NOT NULL on key is
// needed because SQLite otherwise allows nulls in a text primary key.
void PrefsSchema::Create(SqliteDatabase& db) {
    db.Execute(
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type IN ('integer', 'boolean', 'text')),"
        " value NOT NULL)");
}

}  // namespace plunge
