#pragma once

namespace plunge {

// Where the mixer's sound goes. A device pulls from the mixer on its own thread; outputs that
// run in game time (silence, a file) render exactly the frames that the game's time covers, so
// a headless run sounds the same on every machine. A new backend (Android, browser) implements
// a device that pulls from Mixer::Render.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // After each game frame, with its unscaled length in seconds.
    virtual void Advance(double seconds) = 0;
};

}  // namespace plunge
