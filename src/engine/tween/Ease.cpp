/*
 * Computes each easing curve directly from the clamped time, without state, so a tween may ask for
 * any time in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

namespace plunge {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;

// Four arcs of one parabola, each shifted to its low point. They meet at 1: at t = 1/2.75 the
// first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    if (t < 1.0f / kBounceSpan) return kBounceScale * t * t;
    if (t < 2.0f / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

float Flash(float t) {
    const float third = 3.0f * t;
    if (third < 1.0f) return third;
    if (third < 2.0f) return 2.0f - third;
    return third - 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // The second half mirrors the first: at t = 0.5, u is 1 and the result 0.5, where the
            // first half ends.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // u runs from -1 to 0, so the start is 1 - 2.70158 + 1.70158 = 0.
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::Flash: return Flash(t);
    }
    return t;
}

}  // namespace plunge
