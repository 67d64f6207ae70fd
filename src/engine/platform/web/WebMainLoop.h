#pragma once

#include <functional>

namespace plunge {

// The browser's display frames (requestAnimationFrame) as the program's loop: `frame` runs once
// each until it returns false. Start returns at once; the page goes on after main has returned.
class WebMainLoop {
public:
    static void Start(std::function<bool()> frame);
};

}  // namespace plunge
