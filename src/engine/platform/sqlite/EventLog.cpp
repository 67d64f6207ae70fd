/*
 * Stores analytics events as rows of one SQLite table and reads them back. A writer first checks
 * that any events table already there has the expected columns and then creates what is missing; a
 * reader opens the file without that check. Appends go through one prepared insert, with the
 * parameters turned into JSON text on the way in and parsed again on the way out. A sender takes
 * rows from Unsent and passes their ids to MarkSent, after which they are no longer returned as
 * unsent.
 */
#include "engine/platform/sqlite/EventLog.h"

#include "engine/io/JsonText.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/platform/sqlite/SqliteTransaction.h"
#include "engine/text/ConcatWarning.h"

#include <nlohmann/json.hpp>

namespace plunge {
namespace {

// Runs at every open for writing, so each statement has to tolerate what already exists. seq
// records the order of appending, and AUTOINCREMENT keeps a number from being used twice. A second
// row with the same id is refused by UNIQUE. The index on (sent, seq) lets Unsent find rows with
// sent = 0 already in order, without sorting.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  time REAL NOT NULL,
  session TEXT NOT NULL,
  logged_at INTEGER NOT NULL,
  sent INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS events_unsent ON events (sent, seq);
)";

// Select reads these by position, 0 to 6, so a change of order here must be made there too. seq is
// left out because SQLite assigns it.
constexpr const char* kColumns = "id, name, params, time, session, logged_at, sent";
// Must match kSchema in names and order: a column added to only one of the two would make our own
// files look foreign.
const std::vector<std::string> kTableColumns = {"seq", "id", "name", "params", "time", "session", "logged_at", "sent"};

// Empty when the file has no events table yet or has ours; else what is wrong with it.
std::string SchemaProblem(SqliteDatabase& db) {
    std::vector<std::string> columns;
    SqliteStatement info = db.Prepare("SELECT name FROM pragma_table_info('events') ORDER BY cid");
    while (info.Step()) columns.push_back(info.ColumnText(0));
    // SQLite gives no rows for a table that does not exist, so an empty list means a new file, not
    // a wrong one.
    if (columns.empty() || columns == kTableColumns) return {};
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    return "its events table has other columns than " + std::string(kColumns);
    PLUNGE_CONCAT_WARNING_ON
}

void CheckSchema(SqliteDatabase& db) {
    const std::string problem = SchemaProblem(db);
    if (!problem.empty()) throw SqliteError::NotOurs(db.File(), problem);
}

// An array of pairs rather than an object keeps the order of the parameters and any repeated key.
std::string ParamsJson(const AnalyticsParams& params) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& [key, value] : params) pairs.push_back({key, value});
    return pairs.dump();
}

// A byte of a UTF-8 sequence fails either way: it is below ' ' where char is signed and above '~'
// where it is not.
bool Printable(std::string_view text) {
    for (const char c : text) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

// Right only for text that Printable accepts: within that range the quote and the backslash are
// all that JSON needs escaped. The text a"b comes out as "a\"b".
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// ParamsJson's text into `out`, whose memory serves the next append: printable ASCII is written
// here, anything else (control bytes, UTF-8) is left to the JSON library's escaping.
void WriteParamsJson(const AnalyticsParams& params, std::string& out) {
    // All texts are checked before any is written, so one odd value sends the whole list through
    // the library.
    for (const auto& [key, value] : params) {
        if (!Printable(key) || !Printable(value)) {
            out = ParamsJson(params);
            return;
        }
    }
    // level=3 and mode=hard become [["level","3"],["mode","hard"]], and no parameters become [].
    out.assign(1, '[');
    for (const auto& [key, value] : params) {
        // Only the opening bracket is there before the first pair, so a length above 1 means a
        // comma is due.
        if (out.size() > 1) out += ',';
        out += '[';
        AppendQuoted(out, key);
        out += ',';
        AppendQuoted(out, value);
        out += ']';
    }
    out += ']';
}

// Lenient on purpose of reading old rows: text that is not an array gives no parameters, and an
// entry that is not two strings is skipped while the others are kept.
AnalyticsParams ParseParams(const std::string& text) {
    AnalyticsParams params;
    const nlohmann::json pairs = JsonText::Parse(text, "params").value;
    if (!pairs.is_array()) return params;
    for (const auto& pair : pairs) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return params;
}

}  // namespace

EventLog EventLog::OpenForWriting(const std::filesystem::path& file) {
    SqliteDatabase db(file, SqliteDatabase::Mode::ReadWriteCreate);
    // Has to come before kSchema: CREATE TABLE IF NOT EXISTS passes over a table of another shape
    // without an error.
    CheckSchema(db);
    db.Execute(kSchema);
    return EventLog(std::move(db));
}

std::optional<EventLog> EventLog::OpenForReading(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    return EventLog(SqliteDatabase(file, SqliteDatabase::Mode::ReadOnly));
}

void EventLog::Append(const AnalyticsEvent& event) {
    try {
        Insert(event);
    } catch (const SqliteError& error) {
        // Another schema put in place while we run fails as a plain error: say what it is.
        if (!error.IsCorruption()) CheckSchema(_db);
        // Reached when the damage was already recognised or the table is still ours; the first
        // error then goes on unchanged.
        throw;
    }
}

void EventLog::Insert(const AnalyticsEvent& event) {
    // Prepared at the first append and reused by later ones, which saves parsing the SQL each
    // time.
    if (!_insert) {
        _insert.emplace(_db.Prepare(
            "INSERT INTO events (id, name, params, time, session, logged_at, sent) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    }
    SqliteStatement& insert = *_insert;
    // SQLite refuses to bind to a statement that has been stepped and not reset, and an append
    // that threw may have left it so.
    insert.Reset();
    WriteParamsJson(event.params, _paramsText);
    insert.Bind(1, event.id)
        .Bind(2, event.name)
        .Bind(3, std::string_view(_paramsText))
        .Bind(4, event.time)
        .Bind(5, event.session)
        .Bind(6, event.loggedAt)
        .Bind(7, static_cast<long long>(event.sent));
    insert.Run();
}

// Does not mark anything: until MarkSent is called with their ids, the same rows come back. SQLite
// takes a negative limit as no limit.
std::vector<AnalyticsEvent> EventLog::Unsent(int limit) {
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    SqliteStatement select =
        _db.Prepare(std::string("SELECT ") + kColumns + " FROM events WHERE sent = 0 ORDER BY seq LIMIT ?");
    PLUNGE_CONCAT_WARNING_ON
    select.Bind(1, static_cast<long long>(limit));
    return Select(select);
}

// One transaction covers the whole batch, so the flags are committed together and not row by row.
// An id that is not in the table changes no row and is no error.
void EventLog::MarkSent(const std::vector<std::string>& ids) {
    SqliteTransaction transaction(_db);
    SqliteStatement update = _db.Prepare("UPDATE events SET sent = 1 WHERE id = ?");
    for (const std::string& id : ids) {
        update.Bind(1, id);
        update.Run();
        update.Reset();
    }
    transaction.Commit();
}

// Sorted by seq, the order of appending, so a clock set back between two events does not swap
// them.
std::vector<AnalyticsEvent> EventLog::Since(long long since) {
    PLUNGE_CONCAT_WARNING_OFF  // a false positive of GCC 12
    SqliteStatement select =
        _db.Prepare(std::string("SELECT ") + kColumns + " FROM events WHERE logged_at >= ? ORDER BY seq");
    PLUNGE_CONCAT_WARNING_ON
    select.Bind(1, since);
    return Select(select);
}

std::vector<AnalyticsEvent> EventLog::Select(SqliteStatement& statement) {
    std::vector<AnalyticsEvent> events;
    while (statement.Step()) {
        AnalyticsEvent& event = events.emplace_back();
        event.id = statement.ColumnText(0);
        event.name = statement.ColumnText(1);
        event.params = ParseParams(statement.ColumnText(2));
        event.time = statement.ColumnDouble(3);
        event.session = statement.ColumnText(4);
        event.loggedAt = statement.ColumnInt(5);
        event.sent = statement.ColumnInt(6) != 0;
    }
    return events;
}

}  // namespace plunge
