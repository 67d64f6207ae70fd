/*
 * Waits for each shot's frame, then draws and saves it. Begin must come before the first
 * AfterFrame with a shot due, as it makes the source that is collected from.
 */
#include "app/ScreenshotTaker.h"

#include "engine/platform/png/PngImage.h"

#include <algorithm>
#include <stdexcept>

namespace plunge {

ScreenshotTaker::ScreenshotTaker(std::vector<Screenshot> shots, int width, int height, Renderer& renderer,
                                 PixelReader readPixels, SourceMaker makeSource)
    : _shots(std::move(shots)),
      _viewport{0, 0, width, height, width, height},
      _renderer(renderer),
      _readPixels(std::move(readPixels)),
      _makeSource(std::move(makeSource)) {
    // In frame order, the single index _next is enough to find the next shot due.
    std::stable_sort(_shots.begin(), _shots.end(),
                     [](const Screenshot& a, const Screenshot& b) { return a.Frame() < b.Frame(); });
}

void ScreenshotTaker::Begin(World& world, const GameScene& scene, const GameAssets& assets) {
    _source = _makeSource(world, scene, assets);
}

void ScreenshotTaker::AfterFrame(long long frame) {
    // Frames with no shot due cost no drawing.
    if (_next == _shots.size() || _shots[_next].Frame() > frame) return;
    _source->Collect(_frame);
    _renderer.Draw(_frame, _viewport);
    const PngImage picture(_viewport.width, _viewport.height, _readPixels(_viewport));
    // Shots at 0.49 s and 0.5 s both fall on frame 30, so one picture is written to both files.
    for (; _next < _shots.size() && _shots[_next].Frame() <= frame; ++_next) {
        try {
            picture.Write(_shots[_next].file);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(std::string("--screenshot-at: ") + error.what());
        }
    }
}

}  // namespace plunge
