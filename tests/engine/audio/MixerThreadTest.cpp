#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/trace/Trace.h"
#include "support/Bounded.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace plunge {
namespace {

// The game's thread starts and stops sounds while a device's thread renders, as with SDL.
// The device thread only records what it saw; the test's own thread judges it, so a bad sample
// fails the test instead of stopping the renderer that the game thread waits for.
TEST(MixerThreadTest, GameThreadCommandsWhileTheDeviceThreadRenders) {
    Trace trace;
    Mixer mixer;
    const AudioClip clip("steady", std::vector<float>(AudioClip::kSampleRate / 20, 0.1f));
    std::atomic<bool> done = false;
    std::atomic<int> buffers = 0;
    std::atomic<float> loudest = 0.0f;
    std::thread device([&] {
        std::array<float, 256 * Mixer::kChannels> buffer{};
        while (!done) {
            mixer.Render(buffer.data(), 256);
            for (float s : buffer) loudest = std::max(loudest.load(), std::abs(s));
            ++buffers;
        }
    });
    {
        AudioSource source(mixer, trace);
        EXPECT_TRUE(test::PollUntil([&] { return buffers > 0; }, [] {})) << "the device thread never rendered";
        // Keep commanding until the device has mixed a good number of buffers in between.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 3000 || (buffers < 50 && std::chrono::steady_clock::now() < deadline); ++i) {
            source.SetPitch(0.5f + static_cast<float>(i % 5) * 0.5f);
            source.PlayOneShot(clip, 0.5f);
            if (i % 7 == 0) source.Stop();
            if (i % 11 == 0) {
                source.SetClip(&clip);
                source.Play();
            }
        }
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
    done = true;
    device.join();
    EXPECT_GE(buffers.load(), 50);
    EXPECT_LE(loudest.load(), 1.0f);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

}  // namespace
}  // namespace plunge
