#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plunge {

// Text parameters of an event, in the order the game gave them.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// One logged event as the local log keeps it.
struct AnalyticsEvent {
    std::string id;  // "<session>-<n>": unique across sessions, the same when a batch is resent
    std::string name;
    AnalyticsParams params;
    double time = 0.0;      // game seconds (unscaled) since the session began
    std::string session;
    long long loggedAt = 0;  // wall clock, seconds since 1970 (UTC); never in the trace
    bool sent = false;
};

}  // namespace plunge
