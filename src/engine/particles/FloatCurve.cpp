/*
 * Blends the values of the two keys SpanAround returns for a time, by the span's fraction.
 */
#include "engine/particles/FloatCurve.h"

#include "engine/animation/KeyframeSpan.h"

namespace plunge {

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.0f;
    const KeyframeSpan<FloatKey> span = SpanAround(keys, time);
    return span.before->value + (span.after->value - span.before->value) * span.fraction;
}

}  // namespace plunge
