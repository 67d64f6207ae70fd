#pragma once

#include "engine/analytics/AnalyticsEvent.h"

#include <cstddef>

namespace plunge {

class EventQueue;

// Where Analytics keeps its events until they are uploaded: the platform's local event log.
class AnalyticsStore {
public:
    virtual ~AnalyticsStore() = default;

    /// True when the event and everything held before it are in the log.
    virtual bool Add(const AnalyticsEvent& event) = 0;
    /// Events kept in memory while the log cannot take them.
    virtual std::size_t HeldCount() const = 0;
    /// Null while no log could be opened. Stays at one address while there is one.
    virtual EventQueue* Log() = 0;
};

}  // namespace plunge
