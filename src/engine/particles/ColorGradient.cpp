/*
 * Mixes the colours of the two keys SpanAround returns for a time, alpha included, by the span's
 * fraction.
 */
#include "engine/particles/ColorGradient.h"

#include "engine/animation/KeyframeSpan.h"

namespace plunge {

glm::vec4 ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return glm::vec4(1.0f);
    const KeyframeSpan<ColorKey> span = SpanAround(keys, time);
    return glm::mix(span.before->color, span.after->color, span.fraction);
}

}  // namespace plunge
