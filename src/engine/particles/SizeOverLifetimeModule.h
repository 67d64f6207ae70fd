#pragma once

#include "engine/particles/FloatCurve.h"

namespace plunge {

// When enabled, a particle's size is its start size times the curve at its age.
struct SizeOverLifetimeModule {
    bool enabled = false;
    FloatCurve size;
};

}  // namespace plunge
