#pragma once

#include "engine/particles/ColorGradient.h"

namespace plunge {

// When enabled, a particle's colour is its start colour times the gradient at its age.
struct ColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient color;
};

}  // namespace plunge
