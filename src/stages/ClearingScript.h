#pragma once

#include "stages/SolveTimings.h"

#include <algorithm>

namespace plunge {

// A range of one timing that still clears, in frames of 1/60 s, both ends included. An open end
// still cleared as far as the solver looked: past it, nobody knows.
struct ClearingWindow {
    int low = 0;
    int high = -1;
    bool lowOpen = false;
    bool highOpen = false;

    bool Holds(int frames) const { return frames >= low && frames <= high; }
    // -1 below the window, +1 above, 0 inside.
    int Side(int frames) const { return frames < low ? -1 : (frames > high ? 1 : 0); }
};

// How the solver cleared one stage: the finger timings, the gauge position their release shows
// (the launch power), where the fixed-step clock stood at the press (Time::FixedStepPhase, so the
// dive plays again the same) and how far the crouch and the dive moment may move and still clear.
struct ClearingScript {
    int key = 0;
    SolveTimings timings;
    float power = 0.0f;
    int fixedPhase = 0;
    ClearingWindow crouch;  // crouch lengths, with the script's air timings
    ClearingWindow dive;    // roll lengths, with the script's crouch

    // The gauge position of a release in the middle of the crouch window: the bend grows at a
    // constant rate until it is full, so in proportion to the crouch, as the script's power shows.
    float MiddlePower() const {
        if (timings.crouch <= 0) return power;
        const float middle = 0.5f * static_cast<float>(crouch.low + crouch.high);
        return std::clamp(power * middle / static_cast<float>(timings.crouch), 0.0f, 1.0f);
    }
};

}  // namespace plunge
