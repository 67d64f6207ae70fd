#pragma once

namespace plunge {

// How a looping tween begins its next loop.
enum class LoopType {
    Restart,  // jumps back to the start value
    Yoyo,     // plays backwards to the start, then forwards again
};

}  // namespace plunge
