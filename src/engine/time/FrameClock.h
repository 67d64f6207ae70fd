#pragma once

#include <chrono>

namespace plunge {

// The real clock a window loop paces itself by, read once a display frame. Tests pass a fake one.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Time since some fixed start, never going back.
    virtual std::chrono::nanoseconds Now() = 0;
};

// The machine's monotonic clock.
class SteadyFrameClock final : public FrameClock {
public:
    std::chrono::nanoseconds Now() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

}  // namespace plunge
