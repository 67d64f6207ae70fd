/*
 * Builds rotations and blends values. Lerp and Slerp pass t through Clamp01 and so stop at the end
 * values, while LerpUnclamped runs past them: from 2 to 10 at 1.5 they give 10 and 14.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace plunge {

glm::quat Euler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // A quaternion product turns by its rightmost factor first, so the order of factors matters.
    return qy * qx * qz;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return glm::mix(a, b, Clamp01(t)); }
glm::quat Slerp(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

// nearbyint follows the current rounding mode, by default to even: 2.5 gives 2, 3.5 gives 4.
int RoundToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace plunge
