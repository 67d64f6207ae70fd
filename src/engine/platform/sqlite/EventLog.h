#pragma once

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/EventQueue.h"
#include "engine/platform/sqlite/SqliteDatabase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plunge {

// The local analytics log: events.sqlite in the data directory, one row per event with a sent
// flag. Every append is kept, even if the process is killed, once it returns. Throws SqliteError for a file it cannot use.
class EventLog final : public EventQueue {
public:
    static constexpr const char* kFileName = "events.sqlite";

    // Opens `file`, creating it (and its table) when missing.
    static EventLog OpenForWriting(const std::filesystem::path& file);
    // Opens an existing log without changing it; nullopt when there is no file yet.
    static std::optional<EventLog> OpenForReading(const std::filesystem::path& file);

    /// Throws SqliteError; one that IsCorruption() when the file is damaged or not an event log.
    void Append(const AnalyticsEvent& event);
    std::vector<AnalyticsEvent> Unsent(int limit) override;
    void MarkSent(const std::vector<std::string>& ids) override;
    // Every event logged at or after `since` (seconds since 1970), oldest first.
    std::vector<AnalyticsEvent> Since(long long since);

private:
    // Room for a long event's parameters up front: an append in play then reuses it.
    static constexpr std::size_t kParamsTextReserved = 1024;
    explicit EventLog(SqliteDatabase db) : _db(std::move(db)) { _paramsText.reserve(kParamsTextReserved); }
    void Insert(const AnalyticsEvent& event);
    std::vector<AnalyticsEvent> Select(SqliteStatement& statement);

    SqliteDatabase _db;
    // After the connection: finalised before it closes.
    std::optional<SqliteStatement> _insert;
    std::string _paramsText;  // the last append's parameters as JSON; its memory is kept
};

}  // namespace plunge
