#pragma once

#include "engine/platform/gl/GlProgram.h"
#include "engine/render/DrawFrame.h"

namespace plunge {

// The sky behind everything: one full-screen triangle at the far plane whose colour follows the height of each
// pixel's view ray, so the gradient's horizon tilts with the camera, with a soft glow at the sun.
class GlSkyPass {
public:
    GlSkyPass();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // Drawn after the opaque scene, behind it. Returns the draw calls made. Writes no depth.
    int Draw(const DrawCamera& camera, const DrawEnvironment& environment);

private:
    GlProgram _program;
    unsigned _vertexArray = 0;
};

}  // namespace plunge
