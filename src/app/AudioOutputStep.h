#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/world/WorldSystem.h"

namespace plunge {

// Feeds an output that runs in game time (silence, a WAV file) one frame of sound per frame.
class AudioOutputStep : public WorldSystem {
public:
    explicit AudioOutputStep(AudioOutput& output) : _output(output) {}

    void AnimateStep(float deltaTime) override { _output.Advance(deltaTime); }

private:
    AudioOutput& _output;
};

}  // namespace plunge
