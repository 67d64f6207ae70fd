#include "engine/platform/web/WebMainLoop.h"

#include <emscripten/emscripten.h>
#include <utility>

namespace plunge {

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void Tick() {
    if (!Frame()()) emscripten_cancel_main_loop();
}

}  // namespace

void WebMainLoop::Start(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0 frames a second: at the display's rate. Not an endless loop: main returns.
    emscripten_set_main_loop(&Tick, 0, false);
}

}  // namespace plunge
