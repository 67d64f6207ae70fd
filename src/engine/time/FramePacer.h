#pragma once

#include <chrono>
#include <cstdint>

namespace plunge {

// Turns the real time between display frames into whole logic frames of exactly 1/60 s, so the
// game runs at 60 whatever the display does. What is left over is the interpolation alpha between
// the last two logic frames. After a stall it catches up by at most kMaximumCatchUp frames and
// lets the rest of the game time slip, rather than spiral.
class FramePacer {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kMaximumCatchUp = 4;

    struct Step {
        int frames = 0;
        // 0..1: how far drawing is from the previous logic frame to the latest.
        float alpha = 0.0f;
    };

    // `elapsed`: real time since the last call (negative counts as none).
    Step Advance(std::chrono::nanoseconds elapsed);

private:
    // Owed time in nanoseconds times kFramesPerSecond, so a logic frame is exactly kFrameUnits.
    static constexpr std::int64_t kFrameUnits = 1'000'000'000;
    // A frame owed but for this much (half a millisecond) runs now: a 60 Hz display's gaps, read
    // off a clock in whole nanoseconds, fall a hair short of 1/60 s and would otherwise run no
    // frame in one display frame and two in the next.
    static constexpr std::int64_t kEarlyUnits = 500'000LL * kFramesPerSecond;

    std::int64_t _owed = 0;  // below 0 by at most kEarlyUnits after a frame run early
};

}  // namespace plunge
