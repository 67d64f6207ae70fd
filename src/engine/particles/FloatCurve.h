#pragma once

#include <vector>

namespace plunge {

struct FloatKey {
    float time = 0.0f;  // 0..1 of a particle's life
    float value = 1.0f;
};

// A value over a particle's life, linear between keys sorted by time; 1 without keys.
struct FloatCurve {
    std::vector<FloatKey> keys{{0.0f, 1.0f}, {1.0f, 1.0f}};

    float Evaluate(float time) const;
};

}  // namespace plunge
