#pragma once

#include "engine/platform/gl/GlProgram.h"
#include "engine/platform/gl/GlVertexArray.h"
#include "engine/render/DrawFrame.h"

namespace plunge {

class GlSolidPass;

// Water as one shared tessellated grid, stretched over each DrawWater and lifted by travelling
// waves in the vertex shader; the fragment shader adds ripples, a fresnel mix towards the sky,
// the sun's glints, and for a goal its foam and ring.
class GlWaterPass {
public:
    GlWaterPass();
    GlWaterPass(const GlWaterPass&) = delete;
    GlWaterPass& operator=(const GlWaterPass&) = delete;

    // Returns the draw calls made: one a water.
    int Draw(const DrawWater& water, double time, const DrawCamera& camera, const DrawEnvironment& environment);
    // A goal's two marks float as small solids, batched with the others.
    static void AddMarks(const DrawWater& water, double time, GlSolidPass& solids);

private:
    GlProgram _program;
    GlVertexArray _array;
    int _indexCount = 0;
};

}  // namespace plunge
