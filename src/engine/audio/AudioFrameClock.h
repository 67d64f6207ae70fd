#pragma once

#include <cstdint>

namespace plunge {

// Turns game seconds into whole sample frames without drift: after any run of frames the total
// rendered is the total time times the rate, rounded.
class AudioFrameClock {
public:
    // The frames due for `seconds` more of game time.
    int Advance(double seconds);
    std::int64_t FramesElapsed() const { return _frames; }

private:
    double _seconds = 0.0;
    std::int64_t _frames = 0;
};

}  // namespace plunge
