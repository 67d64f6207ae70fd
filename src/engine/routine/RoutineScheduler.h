#pragma once

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <vector>

namespace plunge {

class Component;

// Runs the routines of every component. Resumes them in the routine step of the frame, in the
// order they were started; a routine started during that step waits for the next frame.
class RoutineScheduler {
public:
    // Warms this thread's routine frames, so the routines of play allocate nothing.
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // The routine step: resumes every routine whose wait is over.
    void Step();

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle coroutine;
        RoutineWait wait;
        Ticks dueAt = 0;  // on the clock its wait runs on
        long long startFrame = 0;
    };

    // Resumes the routine at `index`; false when it ended or was stopped from inside.
    bool ResumeAt(std::size_t index);
    void Cancel(Entry& entry);
    void Arm(Entry& entry);
    bool Due(const Entry& entry) const;
    void Compact();

    const Time* _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _stepping = 0;
    bool _needsCompact = false;
};

}  // namespace plunge
