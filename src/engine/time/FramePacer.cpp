#include "engine/time/FramePacer.h"

namespace plunge {

FramePacer::Step FramePacer::Advance(std::chrono::nanoseconds elapsed) {
    if (elapsed.count() > 0) _owed += elapsed.count() * kFramesPerSecond;
    Step step;
    const std::int64_t owedFrames = (_owed + kEarlyUnits) / kFrameUnits;
    if (owedFrames > kMaximumCatchUp) {
        step.frames = kMaximumCatchUp;
        _owed %= kFrameUnits;  // past the catch-up, the whole frames owed are dropped: game time slips
    } else {
        step.frames = static_cast<int>(owedFrames);
        _owed -= owedFrames * kFrameUnits;
    }
    step.alpha = _owed > 0 ? static_cast<float>(_owed) / static_cast<float>(kFrameUnits) : 0.0f;
    return step;
}

}  // namespace plunge
