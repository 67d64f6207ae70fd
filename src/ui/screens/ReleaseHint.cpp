#include "ui/screens/ReleaseHint.h"

namespace plunge {

namespace {

// A measured length rounds to whole frames as the game sees a touch.
constexpr double kHalfFrame = 0.5;

// -1 short of the window, +1 past it, 0 inside or past an open end (it may clear there too).
int Side(const ClearingWindow& window, double frames) {
    if (frames < window.low - kHalfFrame) return window.lowOpen ? 0 : -1;
    if (frames > window.high + kHalfFrame) return window.highOpen ? 0 : 1;
    return 0;
}

}  // namespace

std::string ReleaseHint::For(const ClearingScript& script, const ReleaseTimes& times) {
    if (!times.crouch) return {};
    const int crouch = Side(script.crouch, *times.crouch);
    if (crouch != 0) return crouch > 0 ? kReleaseEarlier : kReleaseLater;
    if (times.rolls != 1 || !times.roll) return {};
    const int dive = Side(script.dive, *times.roll);
    if (dive == 0) return {};
    return dive > 0 ? kStraightenEarlier : kStraightenLater;
}

}  // namespace plunge
