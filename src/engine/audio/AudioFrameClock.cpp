/*
 * Turns elapsed time into sample frames by rounding the running total: steps of 0.00001 s, 0.441
 * frames each, return 0, 1, 0.
 */
#include "engine/audio/AudioFrameClock.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace plunge {

int AudioFrameClock::Advance(double seconds) {
    _seconds += std::max(seconds, 0.0);
    const auto due = static_cast<std::int64_t>(std::llround(_seconds * AudioClip::kSampleRate));
    const auto frames = static_cast<int>(due - _frames);
    _frames = due;
    return frames;
}

}  // namespace plunge
