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
#include <memory>
#include <vector>

namespace plunge {

// Draws frames with OpenGL ES 3.0 on the current context: the bars, then solids, water, sky, the
// world's sprites and labels, particles, the see-through ghosts, paths and the interface into a multisampled target over
// the viewport, resolved to the drawable. Needs a current context for its whole life, and the
// glyph source for as long.
class GlRenderer : public Renderer {
public:
    // `output` is the framebuffer frames end in: 0 for the drawable, or one of the caller's (a
    // picture drawn off the display), which must outlive the renderer.
    explicit GlRenderer(GlyphSource& glyphs, unsigned output = 0);

    void Draw(const DrawFrame& frame, const DrawViewport& viewport) override;
    RenderStats LastStats() const override { return _stats; }
    // The viewport's RGBA8 pixels from the output, top row first, as last drawn: call it before
    // the swap.
    std::vector<std::uint8_t> ReadPixels(const DrawViewport& viewport) const;

private:
    // Whether the frame shows the world at all: it needs a camera, and the first frame under an
    // opaque interface covering the whole screen (the loading screen) leaves it out, so the
    // first picture waits for no world shader; the next ones draw it hidden, warming the driver.
    bool ShowsWorld(const DrawFrame& frame);
    // The opaque scene: solids, water, then the sky where nothing covers it.
    void DrawScene(const DrawFrame& frame);
    // The see-through solids over the world drawn so far, before paths and the interface.
    void DrawGhosts(const DrawFrame& frame);

    unsigned _output;
    GlTarget _target;
    // Made at their first use, so start-up compiles only what its first frames draw.
    std::unique_ptr<GlSkyPass> _sky;
    std::unique_ptr<GlSolidPass> _solids;
    std::unique_ptr<GlWaterPass> _water;
    std::unique_ptr<GlParticlePass> _particles;
    std::unique_ptr<GlPathPass> _paths;
    GlInterfacePass _interface;
    bool _coveredOnce = false;
    RenderStats _stats;
};

}  // namespace plunge
