/*
 * Keeps pending actions in scheduling order and picks the earliest due one by a full scan before
 * each run.
 */
#include "engine/ads/AdEventQueue.h"

#include <algorithm>

namespace plunge {

AdEventQueue::Id AdEventQueue::Schedule(double dueAt, std::function<void()> action) {
    const Id id = _nextId++;
    _entries.push_back(Entry{dueAt, id, std::move(action)});
    return id;
}

void AdEventQueue::Cancel(Id id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
}

void AdEventQueue::RunDue(double now) {
    // The scan starts afresh after each action, which may have added or cancelled entries. An
    // action that keeps scheduling itself as already due would keep this call from returning.
    for (;;) {
        auto next = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->dueAt > now + kTimeEpsilon) continue;
            // Strictly less, so of two entries due at the same moment the one scheduled first
            // wins.
            if (next == _entries.end() || it->dueAt < next->dueAt) next = it;
        }
        if (next == _entries.end()) return;
        // Taken out first: the action may change the queue.
        std::function<void()> action = std::move(next->action);
        _entries.erase(next);
        action();
    }
}

}  // namespace plunge
