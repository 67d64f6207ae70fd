#include "engine/time/FramePacer.h"

namespace plunge {

FramePacer::Step FramePacer::Advance(std::chrono::nanoseconds elapsed) {
    if (elapsed.count() > 0) _owed += elapsed.count() * kFramesPerSecond;
    Step step;
    const std::int64_t owedFrames = _owed / kFrameUnits;
    _owed %= kFrameUnits;  // past the catch-up, the whole frames owed are dropped: game time slips
    step.frames = owedFrames > kMaximumCatchUp ? kMaximumCatchUp : static_cast<int>(owedFrames);
    step.alpha = static_cast<float>(_owed) / static_cast<float>(kFrameUnits);
    return step;
}

}  // namespace plunge
