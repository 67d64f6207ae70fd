#pragma once

#include "engine/trace/Trace.h"

#include <string>
#include <vector>

namespace plunge::test {

// Looks things up in a read trace by kind and main field, the way a script's `when` matches.
class TraceQuery {
public:
    explicit TraceQuery(const std::vector<TraceEvent>& events) : _events(events) {}

    // Every event of `kind`; with `value`, only those whose main field equals it.
    std::vector<TraceEvent> All(const std::string& kind, const std::string& value = {}) const;
    // The first such event at or after `fromFrame`, or nullptr.
    const TraceEvent* First(const std::string& kind, const std::string& value = {}, long long fromFrame = 0) const;
    int Count(const std::string& kind, const std::string& value = {}) const;
    // The main-field values of every `kind` event, in trace order ("Lobby", "InGame", ...).
    std::vector<std::string> Values(const std::string& kind) const;

private:
    bool Matches(const TraceEvent& event, const std::string& kind, const std::string& value) const;

    const std::vector<TraceEvent>& _events;
};

}  // namespace plunge::test
