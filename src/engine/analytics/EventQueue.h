#pragma once

#include "engine/analytics/AnalyticsEvent.h"

#include <string>
#include <vector>

namespace plunge {

// The logged events an uploader reads back and marks sent. Throws std::runtime_error when the
// log cannot be read or written.
class EventQueue {
public:
    virtual ~EventQueue() = default;

    // The oldest unsent events, at most `limit`.
    virtual std::vector<AnalyticsEvent> Unsent(int limit) = 0;
    virtual void MarkSent(const std::vector<std::string>& ids) = 0;
};

}  // namespace plunge
