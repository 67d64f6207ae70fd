#pragma once

#include "engine/platform/gl/GlGlyphCache.h"
#include "engine/platform/gl/GlInterfaceBatch.h"
#include "engine/platform/gl/GlSpriteAtlas.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/Renderer.h"

namespace plunge {

// Draws what lies over the scene: the world's sprites and labels, then the interface layer, all
// batched through one program and two atlases (the sprites painted at start, the glyphs cached at
// first use). A steady frame allocates nothing. Needs a current context while it lives.
class GlInterfacePass {
public:
    explicit GlInterfacePass(GlyphSource& glyphs);

    // World sprites on their object's XY plane (-0.5..0.5 before `model`) and world texts at their
    // model, `size` a line's height; after the opaque scene, in the viewport set, depth-tested
    // without writing depth. Leaves blending off and depth writes on.
    void DrawWorld(const DrawFrame& frame);
    // Every interface element in order on top, mapped from the frame's `screen` pixels to the
    // viewport (which it sets). Leaves blending and depth testing off.
    void DrawInterface(const DrawFrame& frame, const DrawViewport& viewport);
    // Draw calls of the last DrawWorld and DrawInterface together.
    int DrawCalls() const { return _worldCalls + _interfaceCalls; }
    // Sprites of the last two draws that had no picture and showed the placeholder.
    int MissingSprites() const { return _worldMissing + _interfaceMissing; }
    const GlSpriteAtlas& Sprites() const { return _sprites; }

private:
    void Begin();
    const GlSpriteAtlas::Entry& Sprite(std::string_view name, int& missing) const;
    void AddImage(const DrawUiElement& element, glm::vec2 toViewport, glm::vec2 viewportSize, glm::vec2 screen);
    void AddText(const DrawUiElement& element, glm::vec2 toViewport, glm::vec2 viewportSize);

    GlSpriteAtlas _sprites;
    GlGlyphCache _glyphs;
    GlInterfaceBatch _batch;
    int _worldCalls = 0;
    int _interfaceCalls = 0;
    int _worldMissing = 0;
    int _interfaceMissing = 0;
};

}  // namespace plunge
