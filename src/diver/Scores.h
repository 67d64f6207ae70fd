#pragma once

namespace plunge {

// The entry scores' rounding: to the nearest integer, halves to the even neighbour.
class Scores {
public:
    // `value` is first snapped to 1e-4 so that float noise from angles and distances does not
    // move an exact half (7.5 read as 7.4999) to the other side.
    static int RoundHalfEven(double value);
    // 0..10 for a pitch reading (degrees, 0..360) and the tilt at which the score reaches 0.
    static int Accuracy(float pitch, float angleChecker);
    // 0..10 for a horizontal distance `d` from the centre of a ring of radius `size`.
    static int Center(float d, float size);
};

}  // namespace plunge
