#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace plunge {

// One finger event of an attempt, as the game received it.
struct ReplayFinger {
    enum Kind { Down, Up, Move };

    int frame = 0;  // logic frames of 1/60 s since the attempt's first press (frame 0)
    Kind kind = Down;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    int index = 0;             // which finger: 0 unless the player used two
};

// A whole attempt, from the press in the stage's lobby that starts the crouch to its verdict: the
// fingers and what the game must match to play them again the same way.
struct Replay {
    int stage = 0;
    std::uint32_t seed = 0;  // the random stream the attempt draws from, reseeded at its first press
    std::string gameVersion;
    std::uint64_t dataHash = 0;  // DataHash of the stage data and tuning it was played with
    // Play options that change what the fingers do: set in the world that plays it again.
    bool tapMode = false;
    bool slowSpeed = false;
    // Scaled ticks the fixed-step clock carried as the press was delivered (Time::FixedStepPhase):
    // the world that plays it again waits in the lobby for the same.
    int fixedPhase = 0;
    std::vector<ReplayFinger> fingers;

    bool operator==(const Replay&) const = default;
};

inline bool operator==(const ReplayFinger& a, const ReplayFinger& b) {
    return a.frame == b.frame && a.kind == b.kind && a.position == b.position && a.index == b.index;
}

}  // namespace plunge
