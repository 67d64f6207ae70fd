#pragma once

#include <glm/glm.hpp>
#include <string>

namespace plunge {

// One line of a script, its times already in whole frames of 1/60 s.
struct ScriptCommand {
    enum class Timing { At, After, When, End };
    enum class Action { None, Down, Move, Up, Tap, Pause, Resume, Stage };

    int line = 0;
    Timing timing = Timing::At;
    // At and End: the frame since start; After: the frames after the previous command.
    long long frames = 0;
    Action action = Action::None;
    glm::vec2 position{0.0f};  // Down and Move: screen pixels, origin bottom left
    std::string element;       // Tap
    int stage = 0;             // Stage: the designer control's new value
    std::string eventKind;     // When
    std::string eventValue;    // When
};

}  // namespace plunge
