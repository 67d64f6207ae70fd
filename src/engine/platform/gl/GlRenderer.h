#pragma once

#include "engine/platform/gl/GlParticlePass.h"
#include "engine/platform/gl/GlPathPass.h"
#include "engine/platform/gl/GlSkyPass.h"
#include "engine/platform/gl/GlSolidPass.h"
#include "engine/platform/gl/GlTarget.h"
#include "engine/platform/gl/GlWaterPass.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace plunge {

// Draws frames with OpenGL ES 3.0 on the current context: the bars, then sky, solids, water,
// particles and paths into a multisampled target over the viewport, resolved to the drawable.
// Needs a current context for its whole life.
class GlRenderer : public Renderer {
public:
    GlRenderer();

    void Draw(const DrawFrame& frame, const DrawViewport& viewport) override;
    RenderStats LastStats() const override { return _stats; }
    // The viewport's RGBA8 pixels from the default framebuffer, top row first, as last drawn:
    // call it before the swap.
    std::vector<std::uint8_t> ReadPixels(const DrawViewport& viewport) const;

private:
    GlTarget _target;
    GlSkyPass _sky;
    GlSolidPass _solids;
    GlWaterPass _water;
    GlParticlePass _particles;
    GlPathPass _paths;
    RenderStats _stats;
};

}  // namespace plunge
