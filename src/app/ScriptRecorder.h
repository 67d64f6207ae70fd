#pragma once

#include "engine/platform/sdl/SdlWindowEvents.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace plunge {

// Writes what a window session's player did as a headless script (--record FILE): each press,
// drag and release of the first finger, each application pause and each designer stage step, at
// the logic frame it reached the game, then `end` at the last frame played. `plunge --headless
// --script FILE` with the same seed plays the session again frame for frame. Other fingers are left out: a script has
// one.
class ScriptRecorder {
public:
    // `frame`: the logic frame (counted from 1) the event is delivered in.
    void Finger(long long frame, const WindowFinger& finger);
    void Pause(long long frame, bool paused);
    // The designer control set the stage to `stage`.
    void Stage(long long frame, int stage);
    // The script so far, ended at `lastFrame`; what came after it never reached the game.
    std::string Text(long long lastFrame, std::uint32_t seed) const;
    // Writes Text to `path`; throws StartError naming the file when it cannot.
    void Write(const std::filesystem::path& path, long long lastFrame, std::uint32_t seed) const;

private:
    void Line(long long frame, const std::string& action);

    std::vector<std::pair<long long, std::string>> _lines;  // frame, action
    glm::vec2 _position{0.0f};                              // where the script's finger is: an `up` lifts it there
};

}  // namespace plunge
