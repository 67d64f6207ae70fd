#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace plunge {

// Mixes every playing voice into interleaved stereo at AudioClip::kSampleRate.
// The game's thread starts and stops voices; an output (an audio device's thread, or the game
// itself in game time) calls Render. Both sides take one mutex, held while one buffer is mixed
// (a few voices over a thousand frames: microseconds). Nothing allocates after construction.
// Clips are borrowed: a clip must outlive every voice playing it.
class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kVoiceCount = 32;
    static constexpr int kSourceCount = 16;
    using SourceId = int;

    // A new source at volume 1 and pitch 1. Throws std::length_error when every slot is taken.
    SourceId AddSource();
    // Stops the source's voices and frees its slot.
    void RemoveSource(SourceId source);

    // Volume (0..1) and pitch (a resampling factor, 0 and up) belong to the source: a change
    // applies at once to every voice it is playing.
    void SetVolume(SourceId source, float volume);
    void SetPitch(SourceId source, float pitch);

    // The source's main clip: replaces the main voice it was playing, leaves its one-shots.
    void Play(SourceId source, const AudioClip& clip);
    // A voice of its own that overlaps whatever the source is playing. When the pool is full
    // the oldest voice makes way.
    void PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale);
    // Ends every voice of the source, main and one-shots.
    void Stop(SourceId source);
    bool IsPlaying(SourceId source) const;
    int PlayingVoices() const;

    // Mixes `frames` frames into `out` (kChannels samples each), overwriting it; -1..1.
    void Render(float* out, int frames);
    // The same in 16-bit samples.
    void Render(std::int16_t* out, int frames);
    // Plays `frames` frames into nothing: the voices move on as Render would move them.
    void Skip(int frames);

private:
    static constexpr int kChunkFrames = 512;

    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;
        float volumeScale = 1.0f;
        SourceId source = -1;
        bool main = false;
        std::uint64_t serial = 0;
    };
    struct Source {
        bool used = false;
        float volume = 1.0f;
        float pitch = 1.0f;
    };

    void StartVoice(SourceId source, const AudioClip& clip, float volumeScale, bool main);
    Voice& FreeVoice();
    void MixLocked(float* out, int frames);

    mutable std::mutex _mutex;
    std::array<Voice, kVoiceCount> _voices{};
    std::array<Source, kSourceCount> _sources{};
    std::array<float, kChunkFrames * kChannels> _chunk{};
    std::uint64_t _nextSerial = 1;
};

}  // namespace plunge
