#pragma once

#include <compare>

namespace plunge {

// Finger timings of one attempt, in frames of 1/60 s.
struct SolveTimings {
    int crouch = 0;     // finger down to up in the lobby: the bend
    int rollStart = 0;  // from the jump to the finger going down in the air
    int roll = 0;       // finger down in the air to up: the dive pose comes at the up

    auto operator<=>(const SolveTimings&) const = default;
};

}  // namespace plunge
