/*
 * Keeps fixed tables of sources and voices behind one mutex, so that control calls and rendering
 * may come from different threads. Starting a clip fills a voice that refers to its source by id;
 * rendering sums the voices and reads volume and pitch from the source, so changes reach sounds
 * already playing. A null clip marks a voice as free. Voices only point at their clips, which must
 * stay alive while they play.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plunge {
namespace {

bool IsValid(Mixer::SourceId source) { return source >= 0 && source < Mixer::kSourceCount; }

}  // namespace

Mixer::SourceId Mixer::AddSource() {
    std::lock_guard lock(_mutex);
    for (SourceId id = 0; id < kSourceCount; ++id) {
        if (_sources[id].used) continue;
        _sources[id] = Source{true, 1.0f, 1.0f};
        return id;
    }
    throw std::length_error("audio: more than " + std::to_string(kSourceCount) + " audio sources");
}

void Mixer::RemoveSource(SourceId source) {
    if (!IsValid(source)) return;
    // Stop takes the mutex itself, so it has to run before the lock below. Silencing comes before
    // freeing the slot, or the id's next owner would inherit these voices.
    Stop(source);
    std::lock_guard lock(_mutex);
    _sources[source].used = false;
}

void Mixer::SetVolume(SourceId source, float volume) {
    if (!IsValid(source)) return;
    std::lock_guard lock(_mutex);
    _sources[source].volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPitch(SourceId source, float pitch) {
    if (!IsValid(source)) return;
    std::lock_guard lock(_mutex);
    _sources[source].pitch = std::max(pitch, 0.0f);
}

void Mixer::Play(SourceId source, const AudioClip& clip) { StartVoice(source, clip, 1.0f, true); }

void Mixer::PlayOneShot(SourceId source, const AudioClip& clip, float volumeScale) {
    StartVoice(source, clip, volumeScale, false);
}

void Mixer::StartVoice(SourceId source, const AudioClip& clip, float volumeScale, bool main) {
    if (!IsValid(source) || clip.SampleCount() == 0) return;
    std::lock_guard lock(_mutex);
    // Runs before FreeVoice, so that the voice just cut off can be taken again.
    if (main)
        for (Voice& voice : _voices)
            if (voice.clip != nullptr && voice.source == source && voice.main) voice.clip = nullptr;
    Voice& voice = FreeVoice();
    voice = Voice{&clip, 0.0, std::max(volumeScale, 0.0f), source, main, _nextSerial++};
}

// Call with the mutex held. With every voice busy it returns the one started longest ago, by
// lowest serial, and the caller overwrites it, cutting that sound short.
Mixer::Voice& Mixer::FreeVoice() {
    Voice* oldest = &_voices[0];
    for (Voice& voice : _voices) {
        if (voice.clip == nullptr) return voice;
        if (voice.serial < oldest->serial) oldest = &voice;
    }
    return *oldest;
}

void Mixer::Stop(SourceId source) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices)
        if (voice.source == source) voice.clip = nullptr;
}

bool Mixer::IsPlaying(SourceId source) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.clip != nullptr && v.source == source; });
}

int Mixer::PlayingVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    MixLocked(out, frames);
}

void Mixer::Render(std::int16_t* out, int frames) {
    constexpr float kFullScale = 32767.0f;
    std::lock_guard lock(_mutex);
    for (int done = 0; done < frames;) {
        const int count = std::min(kChunkFrames, frames - done);
        // MixLocked clamps to -1..1, so the scaled samples stay within ±32767. One lock covers
        // every chunk: it guards the shared buffer and keeps volume changes from landing midway.
        MixLocked(_chunk.data(), count);
        for (int i = 0; i < count * kChannels; ++i)
            out[done * kChannels + i] = static_cast<std::int16_t>(std::lround(_chunk[i] * kFullScale));
        done += count;
    }
}

void Mixer::Skip(int frames) {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.clip == nullptr) continue;
        // Moves voices on without mixing, so they still end in time: 100 frames at pitch 2 pass
        // 200 samples.
        voice.position += _sources[voice.source].pitch * frames;
        if (voice.position >= static_cast<double>(voice.clip->Samples().size())) voice.clip = nullptr;
    }
}

// Call with the mutex held. Replaces what `out` held.
void Mixer::MixLocked(float* out, int frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (Voice& voice : _voices) {
        if (voice.clip == nullptr) continue;
        const Source& source = _sources[voice.source];
        const float gain = source.volume * voice.volumeScale;
        const double step = source.pitch;
        const std::vector<float>& samples = voice.clip->Samples();
        const double end = static_cast<double>(samples.size());
        for (int f = 0; f < frames && voice.position < end; ++f) {
            // Linear interpolation between neighbouring samples; past the last one is silence.
            const auto index = static_cast<std::size_t>(voice.position);
            const float frac = static_cast<float>(voice.position - static_cast<double>(index));
            const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
            // Position 2.25 gives three quarters of sample 2 plus a quarter of sample 3.
            const float value = gain * (samples[index] + frac * (next - samples[index]));
            for (int c = 0; c < kChannels; ++c) out[f * kChannels + c] += value;
            voice.position += step;
        }
        if (voice.position >= end) voice.clip = nullptr;
    }
    // Clamped only after summing, since voices that fit alone can pass 1 together.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace plunge
