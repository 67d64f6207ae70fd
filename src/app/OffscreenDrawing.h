#pragma once

#include "engine/render/DrawFrameSource.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plunge {

class GlRenderer;
class SdlGlContext;
class SdlTtfGlyphs;
class World;
struct GameAssets;
struct GameScene;

// The game drawn without a display, for the tools (screenshots, stage previews): SDL's offscreen
// GL context at the picture's size, the renderer on it, and the game's frame source. The one
// place where the tools pick what draws.
class OffscreenDrawing {
public:
    // Throws std::runtime_error saying what SDL or the driver refused.
    OffscreenDrawing(int width, int height);
    ~OffscreenDrawing();
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    Renderer& GetRenderer();
    // The whole picture.
    DrawViewport Viewport() const;
    // The viewport's RGBA8 pixels as last drawn, top row first.
    std::vector<std::uint8_t> ReadPixels(const DrawViewport& viewport);

    // What the game shows now, gathered as the window gathers it.
    static std::unique_ptr<DrawFrameSource> FrameSource(World& world, const GameScene& scene, const GameAssets& assets);

private:
    int _width;
    int _height;
    // In this order: the renderer needs the context current and the glyphs for its whole life.
    std::unique_ptr<SdlGlContext> _context;
    std::unique_ptr<SdlTtfGlyphs> _glyphs;
    std::unique_ptr<GlRenderer> _renderer;
};

}  // namespace plunge
