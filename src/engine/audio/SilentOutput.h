#pragma once

#include "engine/audio/AudioFrameClock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"


namespace plunge {

// No sound at all (headless, or no device): voices still run their course in game time, so a
// source reports the end of its clip as it would with a device.
class SilentOutput : public AudioOutput {
public:
    explicit SilentOutput(Mixer& mixer) : _mixer(mixer) {}

    void Advance(double seconds) override;

private:
    Mixer& _mixer;
    AudioFrameClock _clock;
};

}  // namespace plunge
