/*
 * Plays clips of constant level through a real mixer and checks the trace events, the voices in
 * use and the samples that come out. No sound device takes part: a silent output advances the
 * mixer by a given time, and single frames are rendered to read the level. Because the clips are
 * flat, a level tells directly which sounds are playing and at what volume.
 */
#include "app/TraceJson.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentOutput.h"
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>
#include <vector>

namespace plunge {
namespace {

AudioClip Steady(const char* name, double seconds) {
    // A flat 0.25 makes the expected output simple arithmetic: at volume 0.5 a voice gives 0.125.
    return AudioClip(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        _trace.AddListener([this](const TraceEvent& e) { _events.push_back(e); });
    }

    // The left sample of the next rendered frame.
    float NextLevel() {
        // One frame holds a sample per channel, and rendering it moves the playing sounds on by
        // that frame.
        float frame[Mixer::kChannels];
        _mixer.Render(frame, 1);
        return frame[0];
    }

    // Declared before the trace, so the vector the listener writes to outlives it.
    std::vector<TraceEvent> _events;
    Trace _trace;
    Mixer _mixer;
    AudioSource _source{_mixer, _trace};
    SilentOutput _silence{_mixer};
    AudioClip _short = Steady("short", 0.1);
    AudioClip _long = Steady("long", 0.5);
};

TEST_F(AudioSourceTest, EveryPlayIsTracedWithClipVolumeAndPitch) {
    _source.SetVolume(0.8f);
    _source.SetPitch(0.55f);
    _source.PlayOneShot(_short);
    _source.PlayOneShot(_long, 0.5f);
    _source.SetClip(&_long);
    _source.Play();
    ASSERT_EQ(_events.size(), 3u);
    EXPECT_EQ(_events[0].kind, "sound");
    EXPECT_EQ(TraceJson::ToJson(_events[0].fields).dump(), R"({"clip":"short","volume":0.8,"pitch":0.55})");
    // The source's 0.8 times the call's 0.5 gives 0.4. The comparison is on text, so field order
    // counts too.
    EXPECT_EQ(TraceJson::ToJson(_events[1].fields).dump(), R"({"clip":"long","volume":0.4,"pitch":0.55})");
    EXPECT_EQ(TraceJson::ToJson(_events[2].fields).dump(), R"({"clip":"long","volume":0.8,"pitch":0.55})");
}

TEST_F(AudioSourceTest, PlaysUntilTheOutputHasRenderedTheClip) {
    _source.PlayOneShot(_short);
    EXPECT_TRUE(_source.IsPlaying());
    _silence.Advance(0.09);
    EXPECT_TRUE(_source.IsPlaying());
    // 0.09 s and 0.02 s together pass the clip's 0.1 s.
    _silence.Advance(0.02);
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsMainClipAndOneShots) {
    _source.SetClip(&_long);
    _source.Play();
    _source.PlayOneShot(_long);
    _source.PlayOneShot(_short);
    EXPECT_EQ(_mixer.PlayingVoices(), 3);
    _source.Stop();
    EXPECT_FALSE(_source.IsPlaying());
    EXPECT_EQ(NextLevel(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipButOneShotsOverlap) {
    _source.SetClip(&_long);
    _source.Play();
    _source.Play();
    // The second Play takes the place of the first, while the two one-shots below add a voice
    // each.
    EXPECT_EQ(_mixer.PlayingVoices(), 1);
    _source.PlayOneShot(_long);
    _source.PlayOneShot(_long);
    EXPECT_EQ(_mixer.PlayingVoices(), 3);
}

TEST_F(AudioSourceTest, StopThenPlayCutsOffTheEarlierSound) {
    _source.PlayOneShot(_long);
    _silence.Advance(0.2);
    _source.Stop();
    _source.PlayOneShot(_short);
    // If the long clip were still sounding, the two would add up to 0.5.
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f);
    _silence.Advance(0.1);
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachSoundsAlreadyPlaying) {
    _source.PlayOneShot(_long);
    _source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(NextLevel(), 0.125f);
    _source.SetPitch(4.0f);
    // At pitch 4 the half-second clip is used up in 0.125 s.
    _silence.Advance(0.5 / 4.0);
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioSourceTest, SourcesAreIndependent) {
    AudioSource other(_mixer, _trace);
    other.PlayOneShot(_long);
    _source.PlayOneShot(_long);
    // Both sources share one mixer, so Stop must tell its own voices from those of others.
    _source.Stop();
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPitchNeverNegative) {
    _source.SetVolume(3.0f);
    _source.SetPitch(-1.0f);
    EXPECT_EQ(_source.Volume(), 1.0f);
    EXPECT_EQ(_source.Pitch(), 0.0f);
}

TEST_F(AudioSourceTest, AFullPoolGivesUpItsOldestVoice) {
    const AudioClip first = Steady("first", 0.5);
    _source.PlayOneShot(first, 0.1f);
    // The first sound holds one voice and the loop fills the rest with silent ones, leaving 0.25 *
    // 0.1 = 0.025 as the whole output.
    for (int i = 1; i < Mixer::kVoiceCount; ++i) _source.PlayOneShot(_long, 0.0f);
    EXPECT_NEAR(NextLevel(), 0.025f, 1e-6f);
    _source.PlayOneShot(_long, 0.0f);
    EXPECT_EQ(_mixer.PlayingVoices(), Mixer::kVoiceCount);
    // The count cannot tell which voice gave way, but silence shows that it was the audible first
    // one.
    EXPECT_EQ(NextLevel(), 0.0f);
}

}  // namespace
}  // namespace plunge
