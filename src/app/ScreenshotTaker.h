#pragma once

#include "app/FrameObserver.h"
#include "app/Screenshot.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/DrawFrameSource.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plunge {

// Takes a run's screenshots: at each shot's frame it collects what the game shows, draws it over
// a whole picture and writes the PNG file. Two shots of one frame share one drawing.
class ScreenshotTaker : public FrameObserver {
public:
    using SourceMaker = std::function<std::unique_ptr<DrawFrameSource>(World&, const GameScene&, const GameAssets&)>;
    // The viewport's RGBA8 pixels, top row first, as last drawn.
    using PixelReader = std::function<std::vector<std::uint8_t>(const DrawViewport&)>;

    ScreenshotTaker(std::vector<Screenshot> shots, int width, int height, Renderer& renderer, PixelReader readPixels,
                    SourceMaker makeSource);

    void Begin(World& world, const GameScene& scene, const GameAssets& assets) override;
    // Throws std::runtime_error naming the flag and the file when a picture cannot be written.
    void AfterFrame(long long frame) override;

private:
    std::vector<Screenshot> _shots;  // by frame
    std::size_t _next = 0;
    DrawViewport _viewport;
    Renderer& _renderer;
    PixelReader _readPixels;
    SourceMaker _makeSource;
    std::unique_ptr<DrawFrameSource> _source;
    DrawFrame _frame;
};

}  // namespace plunge
