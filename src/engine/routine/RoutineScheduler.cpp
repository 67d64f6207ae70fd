/*
 * Runs routines by resuming them until they suspend, then recording when each is next due. Start
 * runs a routine at once to its first wait; Step later resumes those that are due, and both go
 * through ResumeAt, which frees a finished or cancelled coroutine or arms its next wait. Stopping
 * only empties an entry's handle: while _stepping is above zero entries are not erased, so indices
 * hold, and the outermost call compacts them.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace plunge {

namespace {
// Frames of each size kept ready: more than a game runs at once.
constexpr std::size_t kWarmFrames = 32;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(&time) {
    RoutineFrames::Warm(kWarmFrames);
    _entries.reserve(kWarmFrames);
}

// Rethrows the exception in flight to reach its message, then ends the process.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plunge: a routine threw: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "plunge: a routine threw\n");
    }
    std::terminate();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        if (entry.coroutine) entry.coroutine.destroy();
    }
}

// The due time counts from the clock at the moment of suspension, so lateness in one wait is not
// made up in the next.
void RoutineScheduler::Arm(Entry& entry) {
    entry.wait = entry.coroutine.promise().wait;
    entry.startFrame = _time->FrameCount();
    const Ticks now = entry.wait.kind == RoutineWait::Kind::UnscaledSeconds ? _time->UnscaledTicks() : _time->GameTicks();
    entry.dueAt = now + Time::TicksCovering(entry.wait.seconds);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    Entry entry;
    entry.id = _nextId++;
    entry.owner = &owner;
    entry.coroutine = coroutine;
    const RoutineHandle handle{entry.id};
    // Listed before it first runs, so the routine can be found and stopped from inside its own
    // first stretch.
    _entries.push_back(entry);
    ++_stepping;  // keeps indices stable while it runs to its first wait
    ResumeAt(_entries.size() - 1);
    --_stepping;
    if (_stepping == 0) Compact();
    return handle;
}

bool RoutineScheduler::ResumeAt(std::size_t index) {
    Routine::Handle coroutine = _entries[index].coroutine;
    auto& promise = coroutine.promise();
    promise.running = true;
    coroutine.resume();
    promise.running = false;
    Entry& entry = _entries[index];  // the vector may have grown meanwhile
    // The local handle is used because Cancel has already emptied the entry's own.
    if (promise.cancelled || coroutine.done()) {
        coroutine.destroy();
        entry.coroutine = {};
        _needsCompact = true;
        return false;
    }
    Arm(entry);
    return true;
}

void RoutineScheduler::Cancel(Entry& entry) {
    auto& promise = entry.coroutine.promise();
    if (promise.running) {
        // Destroying a coroutine that is still executing would pull the frame from under it.
        promise.cancelled = true;  // ResumeAt frees it when it returns
    } else {
        entry.coroutine.destroy();
    }
    entry.coroutine = {};
    _needsCompact = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : _entries) {
        if (entry.id == handle.id && entry.coroutine) Cancel(entry);
    }
    if (_stepping == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == &owner && entry.coroutine) Cancel(entry);
    }
    if (_stepping == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && e.coroutine; });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.coroutine; }));
}

bool RoutineScheduler::Due(const Entry& entry) const {
    // Holds even a wait of 0 seconds for a frame: one armed in frame 10 resumes in frame 11 at the
    // earliest.
    if (_time->FrameCount() <= entry.startFrame) return false;
    switch (entry.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return _time->GameTicks() >= entry.dueAt;
        case RoutineWait::Kind::UnscaledSeconds:
            return _time->UnscaledTicks() >= entry.dueAt;
    }
    return false;
}

void RoutineScheduler::Step() {
    ++_stepping;
    // Only the entries present at the start: routines started meanwhile wait a frame anyway.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A routine resumed earlier in this pass may have stopped this one, leaving an empty
        // handle.
        if (_entries[i].coroutine && Due(_entries[i])) ResumeAt(i);
    }
    --_stepping;
    if (_stepping == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    // remove_if keeps the order of the survivors, so routines go on resuming in the order they
    // were started.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.coroutine; }),
                   _entries.end());
}

}  // namespace plunge
