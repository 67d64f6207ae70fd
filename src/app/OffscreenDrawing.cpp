#include "app/OffscreenDrawing.h"

#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/world/World.h"

#include <glm/glm.hpp>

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

// Stand-in until GlRenderer is composed here: paints the frame's sky gradient on the CPU.
class OffscreenDrawing::SkyPainter : public Renderer {
public:
    void Draw(const DrawFrame& frame, const DrawViewport&) override { _environment = frame.environment; }
    RenderStats LastStats() const override { return {}; }

    std::vector<std::uint8_t> Pixels(const DrawViewport& viewport) const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(viewport.width) * viewport.height * 4);
        for (int row = 0; row < viewport.height; ++row) {
            const float down = viewport.height > 1 ? static_cast<float>(row) / static_cast<float>(viewport.height - 1) : 0.0f;
            const glm::vec3 color = glm::mix(_environment.skyTop, _environment.skyBottom, down) * 255.0f;
            for (int column = 0; column < viewport.width; ++column) {
                std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * viewport.width + column) * 4];
                pixel[0] = static_cast<std::uint8_t>(color.x);
                pixel[1] = static_cast<std::uint8_t>(color.y);
                pixel[2] = static_cast<std::uint8_t>(color.z);
                pixel[3] = 255;
            }
        }
        return pixels;
    }

private:
    DrawEnvironment _environment;
};

OffscreenDrawing::OffscreenDrawing(int width, int height)
    : _width(width),
      _height(height),
      _context(std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = width, .height = height, .offscreen = true})),
      _renderer(std::make_unique<SkyPainter>()) {}

OffscreenDrawing::~OffscreenDrawing() = default;

Renderer& OffscreenDrawing::GetRenderer() { return *_renderer; }

DrawViewport OffscreenDrawing::Viewport() const { return {0, 0, _width, _height, _width, _height}; }

std::vector<std::uint8_t> OffscreenDrawing::ReadPixels(const DrawViewport& viewport) { return _renderer->Pixels(viewport); }

std::unique_ptr<DrawFrameSource> OffscreenDrawing::FrameSource(World& world, const GameScene&, const GameAssets&) {
    return std::make_unique<ScreenFrameSource>(world);
}

}  // namespace plunge
