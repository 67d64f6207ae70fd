/*
 * Plays clips through a mixer into a WAV file on disk, then reads the file back and checks its
 * header, length and sample levels. Data runs from AudioClip through AudioSource::PlayOneShot into
 * the shared mixer, which WavFileOutput renders as Advance moves game time on. ReadWav then parses
 * the bytes without help from the engine, and Listen reduces the samples to a length and a peak.
 * Shots are queued before the output is advanced, and apart from the test of a file still being
 * written, the output is destroyed before its file is read.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace plunge {
namespace {

// The defaults are what a test sees when the file is missing or too short, so a failed write shows
// up as empty tags and zero sizes.
struct WavFile {
    std::string riff, wave, fmt, data;
    std::uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;
    std::size_t fileBytes = 0;
};

// Little-endian, lowest byte first: 0x44, 0xAC, 0, 0 gives 68 + 172 * 256 = 44100. The cast to
// unsigned char matters where char is signed, since a byte of 0x80 or more would otherwise extend
// its sign over the higher bits. The caller must keep at + bytes within the buffer.
std::uint32_t ReadLe(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return value;
}

// Reads fixed offsets instead of walking the chunks, so it suits a 16-byte fmt chunk followed
// directly by data. An extra chunk between them would make the data tag test fail.
WavFile ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WavFile w;
    w.fileBytes = b.size();
    // Below 44 bytes the header is incomplete and the fixed offsets would run past the buffer;
    // only fileBytes is filled in then.
    if (b.size() < 44) return w;
    w.riff.assign(b.begin(), b.begin() + 4);
    w.riffSize = ReadLe(b, 4, 4);
    w.wave.assign(b.begin() + 8, b.begin() + 12);
    w.fmt.assign(b.begin() + 12, b.begin() + 16);
    w.fmtSize = ReadLe(b, 16, 4);
    w.format = static_cast<std::uint16_t>(ReadLe(b, 20, 2));
    w.channels = static_cast<std::uint16_t>(ReadLe(b, 22, 2));
    w.rate = ReadLe(b, 24, 4);
    w.byteRate = ReadLe(b, 28, 4);
    w.blockAlign = static_cast<std::uint16_t>(ReadLe(b, 32, 2));
    w.bits = static_cast<std::uint16_t>(ReadLe(b, 34, 2));
    w.data.assign(b.begin() + 36, b.begin() + 40);
    w.dataSize = ReadLe(b, 40, 4);
    // Takes samples up to the real end of the file, not up to dataSize, and leaves out a lone last
    // byte.
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(ReadLe(b, at, 2)));
    return w;
}

// Half a second of a steady level: its length and height in the output are easy to read.
AudioClip Steady(float level = 0.25f) {
    return AudioClip("steady", std::vector<float>(AudioClip::kSampleRate / 2, level));
}

// Frames whose left sample is not silent, and the largest left sample.
struct Heard {
    int frames = 0;
    int peak = 0;
};

// Samples are interleaved left, right, so a step of 2 stays on the left channel. The peak starts
// at 0 and no absolute value is taken, which suits the positive steady clips used here; a wholly
// negative signal would give 0.
Heard Listen(const WavFile& wav) {
    Heard heard;
    for (std::size_t i = 0; i < wav.samples.size(); i += 2) {
        if (wav.samples[i] != 0) ++heard.frames;
        heard.peak = std::max<int>(heard.peak, wav.samples[i]);
    }
    return heard;
}

class MixerWavTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _dir.Path() / "out.wav"; }

    test::TempDir _dir;
    Trace _trace;
    // Outputs and sources made inside a test refer to this mixer and are locals, so they are gone
    // before it is destroyed.
    Mixer _mixer;
};

// Sixty steps of 1/60 s make 44100 frames of 4 bytes: dataSize 176400, riffSize 176436 and 176444
// bytes in the file. The RIFF size leaves out its own tag and size field, hence 36 and not 44.
TEST_F(MixerWavTest, HeaderDescribesSixteenBitStereoPcmOfTheRenderedLength) {
    {
        WavFileOutput out(_mixer, File());
        for (int frame = 0; frame < 60; ++frame) out.Advance(1.0 / 60.0);
        EXPECT_EQ(out.FramesWritten(), AudioClip::kSampleRate);
    }
    const WavFile wav = ReadWav(File());
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.data, "data");
    EXPECT_EQ(wav.fmtSize, 16u);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.blockAlign, 4);
    EXPECT_EQ(wav.byteRate, 44100u * 4u);
    EXPECT_EQ(wav.dataSize, 44100u * 4u);
    EXPECT_EQ(wav.riffSize, 36u + wav.dataSize);
    EXPECT_EQ(wav.fileBytes, 44u + wav.dataSize);
}

// The output is still alive when the file is read, so the sizes in the header must already match
// the samples after Advance, not just after destruction.
TEST_F(MixerWavTest, FileIsValidWhileStillBeingWritten) {
    WavFileOutput out(_mixer, File());
    out.Advance(0.5);
    const WavFile wav = ReadWav(File());
    EXPECT_EQ(wav.dataSize, 22050u * 4u);
    EXPECT_EQ(wav.fileBytes, 44u + wav.dataSize);
}

// One step is 44100 / 60 = 735 frames, but 1/60 has no exact binary form. Cutting each step down
// to 734 would leave the file 600 frames short after ten seconds, so the total has to follow the
// summed time.
TEST_F(MixerWavTest, FramesFollowGameTimeWithoutDrift) {
    WavFileOutput out(_mixer, File());
    for (int frame = 0; frame < 600; ++frame) out.Advance(1.0 / 60.0);
    EXPECT_EQ(out.FramesWritten(), 10 * AudioClip::kSampleRate);
}

// The folder "missing" is not created, so opening the file fails in the constructor. FAIL returns
// from the test instead of throwing, so the catch cannot swallow it.
TEST_F(MixerWavTest, UnwritablePathIsNamedInTheError) {
    const auto path = _dir.Path() / "missing" / "out.wav";
    try {
        WavFileOutput out(_mixer, path);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

struct ShotCase {
    const char* name;
    float pitch;
    float volume;
    int shots;
    int frames;  // heard frames of the half-second steady clip
    int peak;    // in 16-bit units
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

// MixerWavTest is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MixerShotTest : public MixerWavTest, public ::testing::WithParamInterface<ShotCase> {};

// One second of output is 44100 frames, just enough for the longest case: 22050 frames at pitch
// 0.5. Five shots sum to 5 * 0.25 = 1.25 of full scale, which must stop at 32767 and not wrap
// round. The tolerance of 1 allows for rounding to 16 bits.
TEST_P(MixerShotTest, LengthAndLevelFollowPitchVolumeAndOverlap) {
    const ShotCase& c = GetParam();
    const AudioClip clip = Steady();
    {
        AudioSource source(_mixer, _trace);
        source.SetVolume(c.volume);
        source.SetPitch(c.pitch);
        for (int i = 0; i < c.shots; ++i) source.PlayOneShot(clip);
        WavFileOutput out(_mixer, File());
        out.Advance(1.0);
    }
    const Heard heard = Listen(ReadWav(File()));
    EXPECT_EQ(heard.frames, c.frames);
    EXPECT_NEAR(heard.peak, c.peak, 1);
}

// 0.25 of full scale is 8192; two overlapping shots sum, volume scales, pitch 2 halves the length.
INSTANTIATE_TEST_SUITE_P(Cases, MixerShotTest,
                         ::testing::Values(ShotCase{"plain", 1.0f, 1.0f, 1, 22050, 8192},
                                           ShotCase{"pitch2", 2.0f, 1.0f, 1, 11025, 8192},
                                           ShotCase{"pitchHalf", 0.5f, 1.0f, 1, 44100, 8192},
                                           ShotCase{"halfVolume", 1.0f, 0.5f, 1, 22050, 4096},
                                           ShotCase{"twoShots", 1.0f, 1.0f, 2, 22050, 16384},
                                           ShotCase{"fiveShotsClip", 1.0f, 1.0f, 5, 22050, 32767}),
                         [](const auto& info) { return std::string(info.param.name); });

// Half a second covers the 0.2 s clip at either pitch, so neither length is cut off by the end of
// the file. Each pass has its own source and is read before the next pass writes to the same path.
TEST_F(MixerWavTest, PitchTwoHalvesASynthesisedClip) {
    const AudioClip clip("tone", std::vector<float>(8820, 0.5f));  // 0.2 s
    Heard heard[2];
    for (int i = 0; i < 2; ++i) {
        AudioSource source(_mixer, _trace);
        source.SetPitch(i == 0 ? 1.0f : 2.0f);
        source.PlayOneShot(clip);
        {
            WavFileOutput out(_mixer, File());
            out.Advance(0.5);
        }
        heard[i] = Listen(ReadWav(File()));
    }
    EXPECT_EQ(heard[1].frames * 2, heard[0].frames);
}

// Level, source volume and shot scale multiply: 0.5 * 0.5 * 0.5 = 0.125 of full scale, or 4096.
// The 0.1 s output ends before the clip does, which is enough to measure a peak.
TEST_F(MixerWavTest, OneShotScaleMultipliesTheSourceVolume) {
    const AudioClip clip = Steady(0.5f);
    AudioSource source(_mixer, _trace);
    source.SetVolume(0.5f);
    source.PlayOneShot(clip, 0.5f);
    {
        WavFileOutput out(_mixer, File());
        out.Advance(0.1);
    }
    EXPECT_NEAR(Listen(ReadWav(File())).peak, 4096, 1);
}

TEST_F(MixerWavTest, BothChannelsCarryTheMonoClip) {
    const AudioClip clip = Steady();
    AudioSource source(_mixer, _trace);
    source.PlayOneShot(clip);
    {
        WavFileOutput out(_mixer, File());
        out.Advance(0.1);
    }
    const WavFile wav = ReadWav(File());
    // ASSERT stops at the first unequal pair, where EXPECT could report thousands of them.
    for (std::size_t i = 0; i < wav.samples.size(); i += 2) ASSERT_EQ(wav.samples[i], wav.samples[i + 1]);
}

}  // namespace
}  // namespace plunge
