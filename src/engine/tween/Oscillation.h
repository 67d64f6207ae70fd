#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

class Random;

// The offset curves of punches and shakes. Both start and end at exactly zero.

// Factor (-1..1) of the punch vector at progress `t`: `vibrato * duration` lobes (at least one)
// alternate out along the punch and back past the start by `elasticity` (0..1), each smaller
// than the last, so the value swings out, settles and ends where it began.
float PunchFactor(float t, float duration, int vibrato, float elasticity);

// Fills `points` with the shake's waypoints: `vibrato * duration` of them (at least two), each a
// random direction scaled per axis by `strength`, every next one turned back against the last
// and then off it by up to `randomness` degrees, fading to zero when `fadeOut`; the last is zero.
void BuildShakePoints(Random& random, float duration, glm::vec3 strength, int vibrato, float randomness,
    bool fadeOut, std::vector<glm::vec3>& points);

// The shake offset at progress `t`, moving in straight lines from zero through the waypoints.
glm::vec3 SampleShake(const std::vector<glm::vec3>& points, float t);

}  // namespace plunge
