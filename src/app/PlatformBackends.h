#pragma once

#include "engine/haptics/Haptics.h"

#include <functional>
#include <memory>

namespace plunge {

class ReplayDirector;
class Trace;

// What a platform (the browser) puts in place of the window's own backends.
struct PlatformBackends {
    // The haptics; none: controller rumble in the window, traced only headless.
    std::function<std::unique_ptr<Haptics>(Trace&)> haptics = {};
    // Called once each preference write has returned (the browser copies the data out then).
    std::function<void()> prefsWritten = {};
    // What the screens' replay buttons reach, owned by the caller; none: a twin that records the calls.
    ReplayDirector* replayDirector = nullptr;
};

}  // namespace plunge
