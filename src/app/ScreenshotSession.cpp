/*
 * Joins an offscreen drawing to a screenshot taker and registers the taker with the runner.
 */
#include "app/ScreenshotSession.h"

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"

#include <stdexcept>

namespace plunge {

namespace {

OffscreenDrawing MakeDrawing(const LaunchOptions& options) {
    try {
        return OffscreenDrawing(options.screenWidth, options.screenHeight);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("--screenshot-at: cannot draw offscreen: ") + error.what());
    }
}

}  // namespace

// The taker draws with _drawing's renderer and reads its pixels through `this`, so _drawing is
// declared first and the session must stay in place while frames are reported.
ScreenshotSession::ScreenshotSession(const LaunchOptions& options, HeadlessRunner& runner)
    : _drawing(MakeDrawing(options)),
      _taker(options.screenshots, options.screenWidth, options.screenHeight, _drawing.GetRenderer(),
             [this](const DrawViewport& viewport) { return _drawing.ReadPixels(viewport); }, &OffscreenDrawing::FrameSource) {
    runner.Observe(_taker);
}

}  // namespace plunge
