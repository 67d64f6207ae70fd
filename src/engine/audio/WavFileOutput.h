#pragma once

#include "engine/audio/AudioFrameClock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace plunge {

// Writes the mix to a 16-bit PCM stereo WAV file in game time. The header is brought up to date
// after every frame, so the file is valid even if the run is cut short.
class WavFileOutput : public AudioOutput {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    WavFileOutput(Mixer& mixer, const std::filesystem::path& path);

    void Advance(double seconds) override;
    std::int64_t FramesWritten() const { return _clock.FramesElapsed(); }

private:
    static constexpr int kChunkFrames = 1024;

    void WriteHeader();

    Mixer& _mixer;
    std::filesystem::path _path;
    std::ofstream _file;
    AudioFrameClock _clock;
    std::array<std::int16_t, kChunkFrames * Mixer::kChannels> _chunk{};
    std::array<char, kChunkFrames * Mixer::kChannels * 2> _bytes{};
};

}  // namespace plunge
