#pragma once

#include <optional>

namespace plunge {

// How long the player held the finger in an attempt, in frames of 1/60 s of scaled game time,
// the frames the solver's windows are measured in whatever the game speed.
struct ReleaseTimes {
    int stage = -1;                // the attempt's stage key
    std::optional<double> crouch;  // the press in the lobby to the jump
    std::optional<double> roll;    // the first press in the air to the dive pose
    int rolls = 0;                 // presses in the air
};

}  // namespace plunge
