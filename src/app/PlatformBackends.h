#pragma once

#include "engine/haptics/Haptics.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plunge {

class ReplayDirector;
class Sharing;
class Trace;

// What a platform (the browser) puts in place of the window's own backends.
struct PlatformBackends {
    // The clipboard and the hand-over of files; none: SDL's clipboard in the window, kept only headless.
    std::function<std::unique_ptr<Sharing>(Trace&)> sharing = {};
    // What shared links start with (the page's own address); empty: the share_url setting, else plunge:.
    std::string linkBase = {};
    // Whether Share's GIF goes to `sharing` (the page's download) rather than the pictures folder.
    bool handsFiles = false;
    // Shows a one-line notice to the player (the page does); the error stream has it in any case.
    std::function<void(std::string_view)> notice = {};

    // The haptics; none: controller rumble in the window, traced only headless.
    std::function<std::unique_ptr<Haptics>(Trace&)> haptics = {};
    // Called once each preference write has returned (the browser copies the data out then).
    std::function<void()> prefsWritten = {};
    // What the screens' replay buttons reach, owned by the caller; none: a twin that records the calls.
    ReplayDirector* replayDirector = nullptr;
};

}  // namespace plunge
