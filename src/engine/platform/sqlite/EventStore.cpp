/*
 * Writes analytics events to an EventLog and keeps them in memory while the file cannot take them.
 * Add first writes what is held and then the new event, so events reach the file in the order they
 * came. Write opens the log when there is none; if the file turns out damaged or blocked,
 * ReplaceDamaged moves it aside and the write is tried once more on a fresh log. Other failures
 * end in ReportHolding, and the flags keep one outage from being reported over and over.
 */
#include "engine/platform/sqlite/EventStore.h"

#include "engine/io/CorruptFile.h"
#include "engine/platform/sqlite/SqliteError.h"
#include "engine/trace/Trace.h"

#include <ostream>
#include <stdexcept>

namespace plunge {

EventStore::EventStore(std::filesystem::path file, Trace& trace, std::ostream* err)
    : _file(std::move(file)), _trace(trace), _err(err) {
    // The result is not needed: a failure has been reported, and Write tries to open again while
    // _log is empty.
    OpenLog();
}

// The trace may be gone by now: one quiet last try, and what is lost is said on `err` alone.
EventStore::~EventStore() {
    while (!_held.empty() && _log) {
        try {
            // Goes to the log directly, as Write could report through the trace or move the file.
            _log->Append(_held.front());
        } catch (const SqliteError&) {
            break;
        }
        _held.pop_front();
    }
    if (!_held.empty() && _err != nullptr) {
        *_err << "analytics: " << _held.size() << " events kept in memory could not be written to " << _file.string()
              << " and are lost\n";
    }
}

bool EventStore::Add(const AnalyticsEvent& event) {
    // The new event is not tried while an older one is stuck. With A held and B added, B is
    // written only after A, else it queues behind it.
    if (Flush() && Write(event)) return true;
    Hold(event);
    return false;
}

bool EventStore::Flush() {
    while (!_held.empty()) {
        if (!Write(_held.front())) return false;
        // Removed only after the write succeeded, so a failure leaves the event at the front for
        // the next try.
        _held.pop_front();
    }
    return true;
}

bool EventStore::OpenLog() {
    const auto open = [this] {
        std::filesystem::create_directories(_file.parent_path());
        _log.emplace(EventLog::OpenForWriting(_file));
    };
    try {
        // The inner block allows one replacement and one second open. What still fails, including
        // an error from creating the directory, reaches the outer handler and is reported.
        try {
            open();
        } catch (const SqliteError& error) {
            if (!ReplaceDamaged(error)) throw;
            open();
        }
    } catch (const std::exception& error) {
        ReportHolding(error.what());
        return false;
    }
    return true;
}

bool EventStore::Write(const AnalyticsEvent& event) {
    if (!_log && !OpenLog()) return false;
    try {
        try {
            _log->Append(event);
        } catch (const SqliteError& error) {
            // ReplaceDamaged has closed the old log, so OpenLog makes a new one for the second
            // append. If OpenLog fails it has already reported why, and the report below then
            // stays silent.
            if (!ReplaceDamaged(error) || !OpenLog()) throw;
            _log->Append(event);
        }
    } catch (const std::exception& error) {
        ReportHolding(error.what());
        return false;
    }
    // A write that worked shows the log is usable, so damage found later may be moved aside again.
    _freshSinceLastWrite = false;
    if (_holdingReported) {
        _holdingReported = false;
        _dropReported = false;
        Report("analytics: " + _file.string() + " can be written again; writing the events kept in memory");
    }
    return true;
}

bool EventStore::ReplaceDamaged(const SqliteError& error) {
    if (_freshSinceLastWrite) return false;
    const std::string blocked = BlockedPath(_file);
    // Either sign is enough: something blocking the path may show up as a plain open error rather
    // than as corruption.
    if (!error.IsCorruption() && blocked.empty()) return false;
    // Closed first: the connection's side files go with the file, and the old bytes stay whole.
    _log.reset();
    const MovedAside moved = MoveCorruptAside(_file);
    if (moved.path.empty()) {
        ReportHolding("cannot move the damaged file aside: " + moved.error);
        return false;
    }
    const std::string reason = blocked.empty() ? ReasonWithoutFile(error.what(), _file) : blocked;
    Report("analytics: " + _file.string() + " is not an event log (" + reason + "); moved it to " +
           moved.path.filename().string() + " and started a fresh log");
    // Set before the caller opens and writes the fresh log, so a failure there cannot start
    // another round of moving.
    _freshSinceLastWrite = true;
    return true;
}

void EventStore::Hold(const AnalyticsEvent& event) {
    // Room is made before the new event goes in, so the queue stays within kHeldLimit: with 4096
    // held, the next event pushes out the first.
    if (_held.size() >= kHeldLimit) {
        _held.pop_front();
        if (!_dropReported) {
            _dropReported = true;
            Report("analytics: more than " + std::to_string(kHeldLimit) + " events wait in memory for " +
                   _file.string() + "; dropping the oldest");
        }
    }
    _held.push_back(event);
}

// Only the first reason of an outage is told; the flag is cleared by the next write that succeeds.
void EventStore::ReportHolding(const std::string& why) {
    if (_holdingReported) return;
    _holdingReported = true;
    Report("analytics: cannot write " + _file.string() + " (" + ReasonWithoutFile(why, _file) + "); keeping up to " +
           std::to_string(kHeldLimit) + " new events in memory until it can be written");
}

void EventStore::Report(const std::string& line) {
    _trace.Log(line);
    if (_err != nullptr) *_err << line << "\n";
}

}  // namespace plunge
