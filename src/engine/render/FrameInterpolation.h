#pragma once

#include "engine/render/DrawFrame.h"

namespace plunge {

// The frame shown between two logic frames: `out` becomes `current` with the camera and every
// mesh's (ghosts too), world sprite's and label's placement blended from `previous` (alpha 0) to `current`
// (alpha 1), matched by key: translation and scale in a straight line, rotation along the
// shortest arc. Items without a match in `previous` are taken as they are; the rest of the frame
// (water, particles, interface) is current's. Allocates nothing once `out` has grown.
void InterpolateFrame(const DrawFrame& previous, const DrawFrame& current, float alpha, DrawFrame& out);

}  // namespace plunge
