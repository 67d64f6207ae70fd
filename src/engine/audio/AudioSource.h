#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace plunge {

class Trace;

// A player of clips on the mixer: a main clip (Play) and any number of overlapping one-shots.
// Volume and pitch are the source's own and apply to everything it is playing. Every start goes
// to the trace as `sound` {clip, volume, pitch}. Main thread only.
class AudioSource {
public:
    AudioSource(Mixer& mixer, Trace& trace);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // A resampling factor: 2 plays an octave up in half the time. Clamped to 0 and up.
    void SetPitch(float pitch);

    // The clip that Play starts; borrowed, it must outlive the source.
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }

    // Starts the clip from its beginning, cutting off an earlier Play but not the one-shots.
    void Play();
    // Plays `clip` over whatever is playing, at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Ends everything the source is playing.
    void Stop();
    // True while any of its voices sounds (until the output has rendered it to its end).
    bool IsPlaying() const;

private:
    void Record(const AudioClip& clip, float volume);

    Mixer& _mixer;
    Trace& _trace;
    Mixer::SourceId _id;
    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
};

}  // namespace plunge
