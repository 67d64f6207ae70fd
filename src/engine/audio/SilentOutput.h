#pragma once

#include "engine/audio/AudioFrameClock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

#include <array>

namespace plunge {

// No sound at all (headless, or no device): voices still run their course in game time, so a
// source reports the end of its clip as it would with a device.
class SilentOutput : public AudioOutput {
public:
    explicit SilentOutput(Mixer& mixer) : _mixer(mixer) {}

    void Advance(double seconds) override;

private:
    static constexpr int kChunkFrames = 1024;

    Mixer& _mixer;
    AudioFrameClock _clock;
    std::array<float, kChunkFrames * Mixer::kChannels> _discard{};
};

}  // namespace plunge
