/*
 * Computes clips sample by sample from oscillators, seeded noise and resonant filters. Each
 * builder fills a silent buffer and hands it to Finish, which fades the end and sets the level.
 * Phases, filters and noise carry state from one sample to the next, so an added or moved noise
 * draw changes everything after it in that clip.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/audio/NoiseSource.h"
#include "engine/audio/ResonantFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plunge {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Ends fade over this long so no clip stops with a click.
constexpr float kEdgeFadeSeconds = 0.005f;

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

float Seconds(std::size_t index) { return static_cast<float>(index) / kRate; }

// Scales to the common peak level and fades the last few milliseconds out.
AudioClip Finish(const char* name, std::vector<float> samples) {
    const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(kEdgeFadeSeconds * kRate));
    // Runs backwards from the last sample, which is multiplied by 0. The fade covers 220 samples
    // (0.005 × 44100, truncated), or the whole clip if that is shorter.
    for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // The peak is measured after the fade, so it is that of the finished clip. A silent clip is
    // left as it is, which avoids dividing by zero.
    if (peak > 0.0f)
        for (float& s : samples) s *= ClipSynth::kPeakLevel / peak;
    return AudioClip(name, std::move(samples));
}

}  // namespace

AudioClip ClipSynth::Crouch() {
    constexpr float kLength = 0.55f;
    constexpr float kSwell = 0.14f;
    constexpr float kRelease = 0.15f;
    NoiseSource noise(0xC0C4u);
    ResonantFilter grain;
    ResonantFilter body;
    grain.Tune(720.0f, 9.0f, kRate);
    body.Tune(1450.0f, 6.0f, kRate);
    std::vector<float> out = Silence(kLength);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The slip rate wanders as the board loads up: that irregularity is what makes a creak.
        const float rate = 95.0f + 45.0f * t / kLength + 14.0f * std::sin(kTwoPi * 3.0f * t) + 20.0f * noise.Next();
        // Phase counts slips, and each pass over 1 strikes both filters with a one-sample pulse.
        // At 95 slips a second that is about every 464 samples. Subtracting 1 instead of resetting
        // to 0 keeps the overshoot, so the average rate holds.
        phase += rate / kRate;
        float excite = 0.0f;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            excite = 0.6f + 0.4f * noise.Next();
        }
        // The lowest of the three wins: a rise over 0.14 s, a level 1, then a fall over the last
        // 0.15 s. At t = 0.07 the gain is 0.5.
        const float envelope = std::min({1.0f, t / kSwell, (kLength - t) / kRelease});
        out[i] = envelope * (grain.Process(excite).band + 0.5f * body.Process(excite).band);
    }
    return Finish("crouch", std::move(out));
}

AudioClip ClipSynth::Jump() {
    constexpr float kLength = 0.45f;
    constexpr float kBase = 180.0f;
    constexpr float kLeap = 1.5f;
    constexpr float kLeapTime = 0.06f;
    constexpr float kAttack = 0.003f;
    constexpr float kDecay = 0.12f;
    std::vector<float> out = Silence(kLength);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        const float wobble = 1.0f + 0.04f * std::exp(-t / 0.2f) * std::sin(kTwoPi * 18.0f * t);
        // Wobble aside, the tone climbs from 180 Hz towards 180 × 2.5 = 450 Hz, with about 63
        // percent of the way covered after 0.06 s.
        const float frequency = kBase * (1.0f + kLeap * (1.0f - std::exp(-t / kLeapTime))) * wobble;
        // Summed step by step because the frequency moves; multiplying the current frequency by t
        // would give a different pitch.
        phase += kTwoPi * frequency / kRate;
        const float tone = std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.15f * std::sin(3.0f * phase);
        out[i] = std::min(1.0f, t / kAttack) * std::exp(-t / kDecay) * tone;
    }
    return Finish("jump", std::move(out));
}

AudioClip ClipSynth::Flip() {
    constexpr float kLength = 0.3f;
    NoiseSource noise(0xF11Fu);
    ResonantFilter band;
    std::vector<float> out = Silence(kLength);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = Seconds(i) / kLength;
        const float hump = std::sin(std::numbers::pi_v<float> * x);
        // Retuned on every sample: 450 at the start, 2250 half-way, then back to 450.
        band.Tune(450.0f + 1800.0f * hump, 1.5f, kRate);
        out[i] = hump * hump * band.Process(noise.Next()).band;
    }
    return Finish("flip", std::move(out));
}

AudioClip ClipSynth::Enter() {
    constexpr float kLength = 0.7f;
    constexpr float kAttack = 0.004f;
    constexpr float kDecay = 0.15f;
    constexpr int kDroplets = 9;
    constexpr float kDropletSeconds = 0.015f;
    NoiseSource noise(0x5B1Au);
    ResonantFilter hiss;
    ResonantFilter soften;
    ResonantFilter spray;
    hiss.Tune(1500.0f, 0.7f, kRate);
    soften.Tune(6000.0f, 0.7f, kRate);
    spray.Tune(3500.0f, 1.2f, kRate);
    std::vector<float> out = Silence(kLength);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        const float n = noise.Next();
        const float envelope = std::min(1.0f, t / kAttack) * std::exp(-t / kDecay);
        out[i] = envelope * (soften.Process(hiss.Process(n).high).low + 0.8f * spray.Process(n).band);
    }
    // Droplets: short rising chirps scattered through the tail, each falling back into the pool.
    for (int d = 0; d < kDroplets; ++d) {
        // Droplets draw from the same generator after the burst has used it, so a new clip length
        // also changes their times and pitches.
        const float start = 0.05f + 0.45f * (0.5f + 0.5f * noise.Next());
        const float pitch = 1200.0f + 1500.0f * (0.5f + 0.5f * noise.Next());
        const float level = 0.25f * std::exp(-start / 0.3f);
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(kDropletSeconds * kRate);
        float phase = 0.0f;
        for (std::size_t j = 0; j < count && first + j < out.size(); ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(count);
            // The pitch nearly doubles over the chirp's 661 samples, while the half-sine below
            // starts it at zero and brings it back close to zero, so that it joins without a
            // click.
            phase += kTwoPi * pitch * (1.0f + u) / kRate;
            out[first + j] += level * std::sin(std::numbers::pi_v<float> * u) * std::sin(phase);
        }
    }
    return Finish("enter", std::move(out));
}

AudioClip ClipSynth::Crash() {
    constexpr float kLength = 0.35f;
    constexpr float kAttack = 0.002f;
    constexpr float kDecay = 0.08f;
    constexpr float kKnockDecay = 0.02f;
    NoiseSource noise(0xC4A5u);
    ResonantFilter muffle;
    muffle.Tune(300.0f, 0.7f, kRate);
    std::vector<float> out = Silence(kLength);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // Falls from 90 Hz towards 45 Hz, passing about 61.6 Hz at 0.05 s.
        const float frequency = 45.0f + 45.0f * std::exp(-t / 0.05f);
        phase += kTwoPi * frequency / kRate;
        const float knock = std::exp(-t / kKnockDecay) * muffle.Process(noise.Next()).low;
        out[i] = std::min(1.0f, t / kAttack) * (std::exp(-t / kDecay) * std::sin(phase) + 0.4f * knock);
    }
    return Finish("crash", std::move(out));
}

// The braces fill ClipSet by position and its members share one type, so a swapped order would
// compile and play the wrong sounds.
ClipSet ClipSynth::All() { return {Crouch(), Flip(), Enter(), Crash(), Jump()}; }

}  // namespace plunge
