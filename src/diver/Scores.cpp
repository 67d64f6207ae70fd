/*
 * Turns a dive's pitch and its distance from a ring's centre into whole scores from 0 to 10, both
 * through one shared rounding step.
 */
#include "diver/Scores.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {
constexpr double kSnap = 1e4;
constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
constexpr double kPercent = 100.0;
constexpr double kTopScore = 10.0;
}  // namespace

int Scores::RoundHalfEven(double value) {
    const double snapped = std::round(value * kSnap) / kSnap;
    const double floor = std::floor(snapped);
    const double fraction = snapped - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    // An exact half goes to the even side: 7.5 has the odd low 7 and gives 8, while 2.5 gives 2.
    const int low = static_cast<int>(floor);
    return low % 2 == 0 ? low : low + 1;
}

// Tilt is measured from either side of 0, so a pitch of 350 counts as 10; with angleChecker 40
// that is 75 percent, 7.5, and so 8.
int Scores::Accuracy(float pitch, float angleChecker) {
    const double x = pitch;
    const double a = x > kHalfCircle ? kFullCircle - x : x;
    const double r = std::clamp((1.0 - a / angleChecker) * kPercent, 0.0, kPercent);
    return RoundHalfEven(r / kTopScore);
}

// size must be above 0, since it divides; a distance of size or more scores 0.
int Scores::Center(float d, float size) {
    const double s = size;
    return RoundHalfEven(std::clamp(s - d, 0.0, s) / s * kTopScore);
}

}  // namespace plunge
