/*
 * Forwards calls to the mixer under an id claimed on construction and given back on destruction,
 * and traces each sound it starts. Clamped volume and pitch are also kept here, because the trace
 * reports them as they stand at the start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/trace/Trace.h"

#include <algorithm>
#include <cmath>

namespace plunge {
namespace {

// Trace values are rounded so 0.8f reads 0.8, the same on every machine.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

}  // namespace

AudioSource::AudioSource(Mixer& mixer, Trace& trace) : _mixer(mixer), _trace(trace), _id(mixer.AddSource()) {}

AudioSource::~AudioSource() { _mixer.RemoveSource(_id); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    _mixer.SetVolume(_id, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
    _mixer.SetPitch(_id, _pitch);
}

void AudioSource::Play() {
    if (_clip == nullptr) return;
    _mixer.Play(_id, *_clip);
    Record(*_clip, _volume);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    _mixer.PlayOneShot(_id, clip, volumeScale);
    // The trace gets the product, so volume 0.5 and scale 0.8 record 0.4. The mixer gets the scale
    // alone, since it applies the source's volume while rendering.
    Record(clip, _volume * std::max(volumeScale, 0.0f));
}

void AudioSource::Stop() { _mixer.Stop(_id); }

bool AudioSource::IsPlaying() const { return _mixer.IsPlaying(_id); }

void AudioSource::Record(const AudioClip& clip, float volume) {
    if (!_trace.Enabled()) return;
    _trace.Record("sound", {{"clip", clip.Name()}, {"volume", Rounded(volume)}, {"pitch", Rounded(_pitch)}});
}

}  // namespace plunge
