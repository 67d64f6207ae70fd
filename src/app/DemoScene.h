#pragma once

#include <string_view>

namespace plunge {

class World;

// A tiny scene that exercises the core until the game exists: a hierarchy of objects, an
// Update that turns the board, a routine and a stream of bounces, a looping tween, and an
// answer to the finger. It logs what it does to the trace ("demo: bounce 3").
class DemoScene {
public:
    static void Build(World& world);
    // The script played when none is given: about ten seconds of taps, a hold, a pause.
    static std::string_view Script();
};

}  // namespace plunge
