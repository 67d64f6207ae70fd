#pragma once

namespace plunge {

// Easing curves: each maps normalised time 0..1 to progress, 0 at the start and 1 at the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every new tween
    InOutCubic,
    OutQuart,
    OutBack,    // overshoots past 1 (overshoot 1.70158) before settling
    OutBounce,  // Penner's bounce: reaches 1 three times before resting there
    Flash,      // triangle wave 0 -> 1 -> 0 -> 1 in equal thirds: one flash, then ends at 1
};

// Progress of `ease` at time `t`, which is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace plunge
