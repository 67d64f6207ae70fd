#pragma once

#include "app/GameSession.h"
#include "app/SolveTrial.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace plunge {

struct Replay;

// `plunge replay FILE --out dive.gif`: the dive drawn offscreen (SDL's offscreen driver, so no
// display is needed) into an animated GIF written at `out`.
class ReplayGifFile {
public:
    struct Written {
        int pictures = 0;
        std::size_t bytes = 0;
        // The dive as it played: logic frames from the press, and its outcome (none: no verdict).
        long long frames = 0;
        std::optional<SolveOutcome> outcome;
    };

    // Checks `out` before drawing anything: throws StartError ("--out: cannot write ...") when
    // it cannot be written, ReplayError when the replay cannot be played, std::runtime_error
    // when no offscreen context can be made or the file cannot be written after all.
    static Written Write(const GameSession::Inputs& inputs, const Replay& replay, const std::filesystem::path& out);
};

}  // namespace plunge
