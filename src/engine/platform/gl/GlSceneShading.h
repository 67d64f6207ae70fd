#pragma once

#include "engine/render/DrawFrame.h"

namespace plunge {

class GlProgram;

// The light, sky and fog every pass of the 3D scene shares: GLSL for fragment shaders and the
// uniforms it reads, set from the frame's camera and environment.
class GlSceneShading {
public:
    // Declares the uniforms and defines SkyColor(direction), FogAmount(world) and ApplyFog(color, world).
    static const char* const kFragmentGlsl;

    // Sets the shared uniforms on `program`, which must be in use.
    static void Apply(const GlProgram& program, const DrawCamera& camera, const DrawEnvironment& environment);
};

}  // namespace plunge
