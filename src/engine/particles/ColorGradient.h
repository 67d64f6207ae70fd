#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace plunge {

struct ColorKey {
    float time = 0.0f;          // 0..1 of a particle's life
    glm::vec4 color{1.0f};      // RGBA, 0..1
};

// A colour over a particle's life, linear between keys sorted by time; white without keys.
struct ColorGradient {
    std::vector<ColorKey> keys{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f)}};

    glm::vec4 Evaluate(float time) const;
};

}  // namespace plunge
