#pragma once

#include "engine/render/DrawFrame.h"

namespace plunge::bench {

// A frame shaped like one of flight at 540 x 960: a cliff, tower, rocks and platform, the
// springboard's segments, the diver's limbs (25 solids), one goal water and 200 particles.
DrawFrame FlightFrame();

}  // namespace plunge::bench
