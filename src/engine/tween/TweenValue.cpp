/*
 * Does the tween arithmetic on values packed into a vec4: numbers and vectors component by
 * component, rotations as quaternions, where adding becomes multiplying.
 */
#include "engine/tween/TweenValue.h"

namespace plunge {

namespace {
glm::quat AsQuat(glm::vec4 packed) { return UnpackValue<glm::quat>(packed); }
}  // namespace

glm::vec4 NeutralValue(ValueKind kind) {
    return kind == ValueKind::Quat ? PackValue(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) : glm::vec4(0.0f);
}

glm::vec4 Interpolate(ValueKind kind, glm::vec4 from, glm::vec4 to, float t) {
    if (kind == ValueKind::Quat) return PackValue(glm::normalize(glm::slerp(AsQuat(from), AsQuat(to), t)));
    return from + (to - from) * t;
}

glm::vec4 Combine(ValueKind kind, glm::vec4 value, glm::vec4 change) {
    if (kind == ValueKind::Quat) return PackValue(glm::normalize(AsQuat(value) * AsQuat(change)));
    return value + change;
}

// The counterpart of Combine: combining `from` with this result gives `to`. For rotations this
// holds because the change is the right-hand factor in both.
glm::vec4 Difference(ValueKind kind, glm::vec4 from, glm::vec4 to) {
    if (kind == ValueKind::Quat) return PackValue(glm::inverse(AsQuat(from)) * AsQuat(to));
    return to - from;
}

}  // namespace plunge
