/*
 * Opens SDL audio output under drivers chosen by environment variable and checks what becomes of a
 * short sound. ScopedEnv sets the driver before a device is opened and restores the old value
 * after the test. The disk driver covers the path from source through mixer to device, with its
 * output file read back as floats. A driver name that does not exist covers the fallback to
 * silence, where the test moves time on itself through Advance.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentOutput.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plunge {
namespace {

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // Copied before setenv, which may invalidate the pointer getenv gave. The name is kept as
        // a bare pointer, so it must outlive this object, as string literals do.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was not set is removed again, since an empty value is not the same as
        // none.
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

class AudioDeviceTest : public ::testing::Test {
protected:
    test::TempDir _dir;
    Trace _trace;
    Mixer _mixer;
    std::vector<std::string> _log;
    SdlAudioDevice::Log _logSink = [this](std::string_view line) { _log.emplace_back(line); };
};

// SDL's disk driver stands in for a sound card: it pulls from the mixer in real time and writes
// what it gets, as the device's stereo floats, to a file.
TEST_F(AudioDeviceTest, DiskDriverOpensAndRendersTheMix) {
    const auto raw = _dir.Path() / "device.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
    const AudioClip clip("steady", std::vector<float>(AudioClip::kSampleRate / 10, 0.25f));
    {
        // The device is destroyed at the end of this block, before its file is read, and the
        // source, declared later, goes before the device.
        std::string error;
        const auto device = SdlAudioDevice::Open(_mixer, error);
        ASSERT_NE(device, nullptr) << error;
        EXPECT_EQ(device->DriverName(), "disk");
        AudioSource source(_mixer, _trace);
        source.PlayOneShot(clip);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(source.IsPlaying()) << "the device never pulled the clip through";
    }
    const std::vector<float> samples = ReadFloats(raw);
    int loudFrames = 0;
    // Left and right samples alternate. 0.25 is exact in binary, so the comparison can be exact
    // too, and silence around the clip is not counted.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        if (samples[i] == 0.25f && samples[i + 1] == 0.25f) ++loudFrames;
    EXPECT_EQ(loudFrames, clip.SampleCount());
}

TEST_F(AudioDeviceTest, DummyDriverOpensADevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const auto output = SdlAudioDevice::OpenOrSilent(_mixer, _logSink);
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(output.get()), nullptr);
    EXPECT_TRUE(_log.empty());
}

TEST_F(AudioDeviceTest, NoDeviceFallsBackToSilenceAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const auto output = SdlAudioDevice::OpenOrSilent(_mixer, _logSink);
    ASSERT_NE(dynamic_cast<SilentOutput*>(output.get()), nullptr);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("silent"), std::string::npos) << _log[0];

    // The game goes on: sounds still run their course in game time, and nothing more is said.
    const AudioClip clip("steady", std::vector<float>(AudioClip::kSampleRate / 10, 0.25f));
    AudioSource source(_mixer, _trace);
    source.PlayOneShot(clip);
    // Seven frames of 1/60 s are 0.117 s, just past the clip's 0.1 s.
    for (int frame = 0; frame < 7; ++frame) output->Advance(1.0 / 60.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(_log.size(), 1u);
}

}  // namespace
}  // namespace plunge
