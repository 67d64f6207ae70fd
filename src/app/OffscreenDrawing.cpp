/*
 * Bundles an offscreen GL context, glyphs and a renderer of one fixed size, built in that order by
 * the constructor and destroyed in reverse. Drawing goes through GetRenderer, and ReadPixels then
 * fetches the picture from the same renderer.
 */
#include "app/OffscreenDrawing.h"

#include "app/GameAssets.h"
#include "app/GameFrameSource.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "engine/world/World.h"

namespace plunge {

OffscreenDrawing::OffscreenDrawing(int width, int height)
    : _width(width),
      _height(height),
      _context(std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = width, .height = height, .offscreen = true})),
      _glyphs(std::make_unique<SdlTtfGlyphs>()),
      _renderer(std::make_unique<GlRenderer>(*_glyphs)) {}

// Defined here, where the backend types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
OffscreenDrawing::~OffscreenDrawing() = default;

Renderer& OffscreenDrawing::GetRenderer() { return *_renderer; }

DrawViewport OffscreenDrawing::Viewport() const { return {0, 0, _width, _height, _width, _height}; }

std::vector<std::uint8_t> OffscreenDrawing::ReadPixels(const DrawViewport& viewport) { return _renderer->ReadPixels(viewport); }

std::unique_ptr<DrawFrameSource> OffscreenDrawing::FrameSource(World& world, const GameScene& scene, const GameAssets& assets) {
    return std::make_unique<GameFrameSource>(world, scene, assets.looks.table);
}

}  // namespace plunge
