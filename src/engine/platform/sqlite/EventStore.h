#pragma once

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsStore.h"
#include "engine/platform/sqlite/EventLog.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace plunge {

class SqliteError;
class Trace;

// The session's side of events.sqlite. A file found damaged, at the open or at a write (a bad
// page, a table of another schema, a directory or a link to nothing in its place or in a side
// file's), is moved aside and a fresh log takes the event. A write that fails otherwise (a full
// disk, an I/O error, a read-only directory) keeps the event in memory, up to kHeldLimit with the
// oldest dropped past it, and every later Add (and Flush) writes what is held, oldest first.
// Each of these is said once, as one line on `err` and as a trace `log`.
class EventStore final : public AnalyticsStore {
public:
    static constexpr std::size_t kHeldLimit = 4096;

    EventStore(std::filesystem::path file, Trace& trace, std::ostream* err);
    // Writes what is still held, for a disk that made room since.
    ~EventStore() override;
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    /// True when the event and everything held before it are in the file.
    bool Add(const AnalyticsEvent& event) override;
    /// Writes what is held; true when nothing is left.
    bool Flush();
    std::size_t HeldCount() const override { return _held.size(); }
    /// Null while no file could be opened. Stays at one address: a fresh log replaces the old in place.
    EventLog* Log() override { return _log ? &*_log : nullptr; }

private:
    bool Write(const AnalyticsEvent& event);
    bool OpenLog();
    // False when there is nothing to move (the error was not damage) or the move failed.
    bool ReplaceDamaged(const SqliteError& error);
    void Hold(const AnalyticsEvent& event);
    void ReportHolding(const std::string& why);
    void Report(const std::string& line);

    std::filesystem::path _file;
    Trace& _trace;
    std::ostream* _err = nullptr;
    std::optional<EventLog> _log;
    std::deque<AnalyticsEvent> _held;
    // Once per outage; cleared when the held events reach the file.
    bool _holdingReported = false;
    bool _dropReported = false;
    // A fresh log that fails as damaged again is not moved aside in turn.
    bool _freshSinceLastWrite = false;
};

}  // namespace plunge
