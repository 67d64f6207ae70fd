#pragma once

#include "engine/platform/gl/GlInterfacePass.h"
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

// Draws frames with OpenGL ES 3.0 on the current context: the bars, then solids, water, sky, the
// world's sprites and labels, particles, paths and the interface into a multisampled target over
// the viewport, resolved to the drawable. Needs a current context for its whole life, and the
// glyph source for as long.
class GlRenderer : public Renderer {
public:
    explicit GlRenderer(GlyphSource& glyphs);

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
    GlInterfacePass _interface;
    RenderStats _stats;
};

}  // namespace plunge
