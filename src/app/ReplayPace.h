#pragma once

namespace plunge {

// How fast a replay plays at a moment of its dive: at full speed, easing into slow motion just
// before the entry, slow through the splash, then easing back to full speed.
class ReplayPace {
public:
    static constexpr float kSlowScale = 0.25f;
    // Seconds of the dive from its entry: slow from a little before it to a while after.
    static constexpr double kSlowFrom = -0.25;
    static constexpr double kSlowUntil = 1.0;
    // Into and out of the slow part, so the change reads as a glide, not a jolt.
    static constexpr double kEaseSeconds = 0.25;

    // The time scale `sinceEntry` seconds of the dive after its entry (negative before it).
    static float TimeScale(double sinceEntry);
};

}  // namespace plunge
