#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plunge {

// Actions due at moments of one clock, run by RunDue in due order, then in the order they were
// scheduled. An action may schedule or cancel others; one that is already due runs in the same
// call, so an SDK's reports keep the order they were made in.
class AdEventQueue {
public:
    using Id = std::uint64_t;
    // Absorbs float rounding in summed frame times, so 0.5 s at 60 frames a second is 30 frames.
    static constexpr double kTimeEpsilon = 1e-6;

    Id Schedule(double dueAt, std::function<void()> action);
    // Nothing happens for an id that already ran.
    void Cancel(Id id);
    void RunDue(double now);
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        double dueAt = 0.0;
        Id id = 0;
        std::function<void()> action;
    };

    std::vector<Entry> _entries;
    Id _nextId = 1;
};

}  // namespace plunge
