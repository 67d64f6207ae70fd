#include "app/OffscreenDrawing.h"

#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

// Stand-in until the game's frame source is composed here: the screen and the clock only.
class ScreenFrameSource : public DrawFrameSource {
public:
    explicit ScreenFrameSource(World& world) : _world(world) {}
    void Collect(DrawFrame& frame) override {
        frame.Clear();
        frame.screen = {_world.GetScreen().Width(), _world.GetScreen().Height()};
        frame.time = _world.GetTime().UnscaledSeconds();
    }

private:
    World& _world;
};

}  // namespace

OffscreenDrawing::OffscreenDrawing(int width, int height)
    : _width(width),
      _height(height),
      _context(std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = width, .height = height, .offscreen = true})),
      _glyphs(std::make_unique<SdlTtfGlyphs>()),
      _renderer(std::make_unique<GlRenderer>(*_glyphs)) {}

OffscreenDrawing::~OffscreenDrawing() = default;

Renderer& OffscreenDrawing::GetRenderer() { return *_renderer; }

DrawViewport OffscreenDrawing::Viewport() const { return {0, 0, _width, _height, _width, _height}; }

std::vector<std::uint8_t> OffscreenDrawing::ReadPixels(const DrawViewport& viewport) { return _renderer->ReadPixels(viewport); }

std::unique_ptr<DrawFrameSource> OffscreenDrawing::FrameSource(World& world, const GameScene&, const GameAssets&) {
    return std::make_unique<ScreenFrameSource>(world);
}

}  // namespace plunge
