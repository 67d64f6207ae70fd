/*
 * Gives tweens two motions that start and end at rest. A punch is a pure formula of time, while a
 * shake draws its random points once and is then sampled between them, so sampling the same points
 * again repeats the same path.
 */
#include "engine/tween/Oscillation.h"

#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kMinimumShakePoints = 2;
}  // namespace

// With vibrato 10 and duration 0.5 there are 5 half-sine lobes. At t = 0.3 the phase is 1.5, the
// middle of lobe 1, giving -0.8 times the elasticity.
float PunchFactor(float t, float duration, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const int lobes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    const float phase = t * static_cast<float>(lobes);
    // Just below t = 1 the product can round up to the lobe count.
    const int lobe = std::min(lobes - 1, static_cast<int>(phase));
    const float decay = static_cast<float>(lobes - lobe) / static_cast<float>(lobes);
    const float side = (lobe % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return std::sin(kPi * (phase - static_cast<float>(lobe))) * decay * side;
}

void BuildShakePoints(Random& random, float duration, glm::vec3 strength, int vibrato, float randomness,
    bool fadeOut, std::vector<glm::vec3>& points) {
    // At least two, so the fade's division by count - 1 is never by zero.
    const int count = std::max(kMinimumShakePoints, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float maxTurn = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    points.clear();
    glm::vec3 direction = random.OnUnitSphere();
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            const float turn = random.Range(0.0f, maxTurn);
            // Swings to the opposite side, strayed by the turn; a randomness of 0 gives a straight
            // back and forth.
            const glm::vec3 turned = -direction * std::cos(turn) + random.OnUnitSphere() * std::sin(turn);
            // When the two parts nearly cancel there is no direction to normalise, so the last one
            // stays.
            if (glm::length(turned) > 1e-4f) direction = glm::normalize(turned);
        }
        // With 5 points the strengths are 1, 0.75, 0.5 and 0.25, then the final zero.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points.push_back(direction * strength * fade);
    }
    points.push_back(glm::vec3(0.0f));
}

glm::vec3 SampleShake(const std::vector<glm::vec3>& points, float t) {
    if (points.empty() || t <= 0.0f || t >= 1.0f) return glm::vec3(0.0f);
    const float position = t * static_cast<float>(points.size());
    const std::size_t segment = std::min(points.size() - 1, static_cast<std::size_t>(position));
    // The rest position before the first point is not stored. With 4 points, t = 0.375 gives
    // position 1.5, halfway from points[0] to points[1].
    const glm::vec3 from = segment == 0 ? glm::vec3(0.0f) : points[segment - 1];
    return from + (points[segment] - from) * (position - static_cast<float>(segment));
}

}  // namespace plunge
