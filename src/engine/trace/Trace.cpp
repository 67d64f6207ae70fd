/*
 * Passes each recorded event, stamped with the frame and time last set, to the listeners in the
 * order they were added.
 */
#include "engine/trace/Trace.h"

#include <algorithm>
#include <cmath>

namespace plunge {

void Trace::Record(std::string_view kind, TraceFields fields) {
    if (_listeners.empty()) return;
    TraceEvent event;
    event.frame = _frame;
    event.t = std::round(_t * 1e6) / 1e6;  // microseconds: readable, and exact across runs
    event.kind = std::string(kind);
    event.fields = std::move(fields);
    // A copy: a listener may remove itself.
    const auto listeners = _listeners;
    // Through the copy, a listener removed during this event may still receive it, and one added
    // now waits for the next.
    for (const Entry& entry : listeners) entry.listener(event);
}

void Trace::Log(std::string_view message) {
    if (Enabled()) Record("log", {{"message", message}});
}

int Trace::AddListener(Listener listener) {
    const int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

// An unknown id changes nothing.
void Trace::RemoveListener(int id) {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [&](const Entry& e) { return e.id == id; }),
                     _listeners.end());
}

}  // namespace plunge
