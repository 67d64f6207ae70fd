#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <glm/glm.hpp>

// Signed distances of simple shapes (negative inside), in the units of the point: the pieces the
// interface's generated pictures are drawn from.
namespace plunge::GlSpriteShapes {

inline float Circle(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }

inline float Ring(glm::vec2 p, glm::vec2 center, float radius, float halfThickness) {
    return std::abs(glm::length(p - center) - radius) - halfThickness;
}

inline float Box(glm::vec2 p, glm::vec2 center, glm::vec2 half, float corner) {
    const glm::vec2 q = glm::abs(p - center) - half + corner;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// A stroke from a to b whose radius goes from ra to rb.
inline float Stroke(glm::vec2 p, glm::vec2 a, glm::vec2 b, float ra, float rb) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - glm::mix(ra, rb, t);
}

// The side of the line through a and b on the left of a->b is inside.
inline float HalfPlane(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 n = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
    return glm::dot(p - a, n);
}

// Corners in either order.
inline float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 ab = b - a, ac = c - a;
    if (ab.x * ac.y - ab.y * ac.x < 0.0f) std::swap(b, c);
    return std::max({HalfPlane(p, a, b), HalfPlane(p, b, c), HalfPlane(p, c, a)});
}

// A burst of `points` spikes between the inner and outer radius.
inline float Burst(glm::vec2 p, glm::vec2 center, float inner, float outer, int points) {
    const glm::vec2 d = p - center;
    const float angle = std::atan2(d.y, d.x) * static_cast<float>(points) * 0.5f;
    const float wave = std::abs(std::cos(angle));
    return (glm::length(d) - glm::mix(inner, outer, wave * wave)) * 0.8f;
}

// An arc of a ring between two angles (radians, counter-clockwise), with round ends.
inline float Arc(glm::vec2 p, glm::vec2 center, float radius, float halfThickness, float from, float to) {
    const glm::vec2 d = p - center;
    float angle = std::atan2(d.y, d.x) - from;
    const float span = to - from;
    constexpr float kTurn = 6.28318531f;
    angle -= kTurn * std::floor(angle / kTurn);
    if (angle <= span) return Ring(p, center, radius, halfThickness);
    const glm::vec2 a = center + radius * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 b = center + radius * glm::vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - a), glm::length(p - b)) - halfThickness;
}

}  // namespace plunge::GlSpriteShapes
