#pragma once

#include <cstdint>

namespace plunge {

// How `solve --human` models a person: each press and release lands off its aim by a normal
// error of `sigmaMs`; the draws follow `seed`.
struct HumanOptions {
    static constexpr double kDefaultSigmaMs = 35.0;
    static constexpr double kLargestSigmaMs = 1000.0;
    static constexpr int kMostFixedTrials = 1000000;

    double sigmaMs = kDefaultSigmaMs;
    std::uint32_t seed = 0;
    int trials = 0;  // trials a stage; 0: as many as bring the interval within 2 points
};

}  // namespace plunge
