#pragma once

#include "engine/routine/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <utility>

namespace plunge {

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, ScaledSeconds, UnscaledSeconds };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
};

// A resumable routine on C++20 coroutines: a function returning Routine that co_awaits
// WaitForSeconds / WaitForSecondsRealtime / NextFrame. Started with Component::StartRoutine,
// which runs it at once until its first wait. Move-only; owns its coroutine until started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool running = false;    // inside resume(): a stop must not free the frame yet
        bool cancelled = false;  // stopped while running; freed once it suspends
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames are recycled, so starting a routine during play allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Waits `seconds` of scaled game time (stands still at time scale 0); never less than a frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::ScaledSeconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled game time; never less than a frame.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::UnscaledSeconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0f}; }
    void await_resume() const noexcept {}
};

// Identifies a started routine; empty when the routine could not start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace plunge
