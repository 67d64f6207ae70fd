#include "engine/particles/ParticleShapeModule.h"

#include <cmath>

namespace plunge {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

ParticleShapeModule::Birth ParticleShapeModule::Sample(Random& random) const {
    if (type == ParticleShapeType::Sphere) {
        const glm::vec3 outward = random.OnUnitSphere();
        return {outward * (radius * std::cbrt(random.Value())), outward};
    }
    // A point of the unit disc, uniform by area; the farther out, the more it leans by `angle`.
    const float spin = random.Range(0.0f, kTwoPi);
    const float reach = std::sqrt(random.Value());
    const glm::vec2 disc(reach * std::cos(spin), reach * std::sin(spin));
    const float lean = glm::radians(angle);
    const glm::vec3 direction(disc * std::sin(lean), std::cos(lean));
    return {glm::vec3(disc * radius, 0.0f), glm::normalize(direction)};
}

}  // namespace plunge
