#pragma once

#include "app/OffscreenDrawing.h"
#include "app/ScreenshotTaker.h"

namespace plunge {

class HeadlessRunner;
struct LaunchOptions;

// A headless run's --screenshot-at shots, drawn offscreen at the run's screen size (the size its
// interface and camera are laid out for, so a picture shows the run's frame pixel for pixel).
class ScreenshotSession {
public:
    // Makes the offscreen context and has `runner` report its frames; throws std::runtime_error
    // when no offscreen context can be made.
    ScreenshotSession(const LaunchOptions& options, HeadlessRunner& runner);

private:
    OffscreenDrawing _drawing;
    ScreenshotTaker _taker;
};

}  // namespace plunge
