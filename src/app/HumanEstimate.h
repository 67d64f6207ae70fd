#pragma once

#include "app/HumanOptions.h"
#include "app/SolveTrial.h"
#include "app/WilsonInterval.h"

#include <functional>

namespace plunge {

// The chance a person clears a stage aiming at a strategy's timings, by Monte Carlo.
struct HumanEstimate {
    // Trials are drawn in batches until both ends of the 95 % interval lie within 2 points of
    // the rate; kMostTrials meets that whatever the rate.
    static constexpr double kTargetHalfWidth = 0.02;
    static constexpr int kBatch = 200;
    static constexpr int kMostTrials = 2401;

    int trials = 0;
    int clears = 0;
    int played = 0;  // distinct timings actually played: the same frames give the same attempt
    double sigmaMs = 0.0;
    WilsonInterval interval;

    double Rate() const { return trials > 0 ? static_cast<double>(clears) / trials : 0.0; }

    // Each trial draws the errors of the four finger events; every timing is counted from the
    // event the player watches when they make it (the crouch from their own press, the air press
    // from the jump, the release from that press), so each interval gets its own error; the
    // first press starts the attempt whenever the player is ready and aims at nothing. Errors
    // round to whole frames, as the game sees a touch. `play` tells whether timings clear; the
    // same seed, aim and `play` give the same estimate.
    static HumanEstimate Of(const SolveTimings& aim, const HumanOptions& options, int key,
                            const std::function<bool(const SolveTimings&)>& play);
};

}  // namespace plunge
