#pragma once

#include "engine/trace/TraceFields.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

// One recorded event: the frame, unscaled game seconds, its kind and its fields in order.
struct TraceEvent {
    long long frame = 0;
    double t = 0.0;
    std::string kind;
    TraceFields fields;
};

// The record of what the game did, for tools and tests. Recording costs nothing while nobody
// listens; writers and script waits add themselves as listeners.
class Trace {
public:
    using Listener = std::function<void(const TraceEvent&)>;

    bool Enabled() const { return !_listeners.empty(); }
    // Stamped with the current frame and time.
    void Record(std::string_view kind, TraceFields fields = {});
    void Log(std::string_view message);

    int AddListener(Listener listener);
    void RemoveListener(int id);
    void SetStamp(long long frame, double t) {
        _frame = frame;
        _t = t;
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
    long long _frame = 0;
    double _t = 0.0;
};

}  // namespace plunge
