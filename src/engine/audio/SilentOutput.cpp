#include "engine/audio/SilentOutput.h"

#include <algorithm>

namespace plunge {

void SilentOutput::Advance(double seconds) {
    for (int due = _clock.Advance(seconds); due > 0;) {
        const int count = std::min(due, kChunkFrames);
        _mixer.Render(_discard.data(), count);
        due -= count;
    }
}

}  // namespace plunge
