/*
 * Measures the synthesized game sounds and checks that they have the character their roles call
 * for. The clips are made and measured once for the suite, and the tests then compare the stored
 * figures. A small Fourier transform supplies the spectral measures: brightness, noisiness and the
 * strongest partial. Zero crossings and a block-wise loudness curve supply the rest. The limits
 * are mostly ratios between clips, so a sound can be retuned as long as its relation to the others
 * holds.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>
#include <vector>

namespace plunge {
namespace {

// Must be a power of two, as must four times it, because Fft halves its input down to pairs.
constexpr int kWindow = 1024;
// Half a window, so a sound faded out at the edge of one window falls near the middle of the next.
constexpr int kHop = 512;
constexpr double kRate = AudioClip::kSampleRate;

// In-place radix-2 transform without scaling. The length has to be a power of two; it is not
// checked.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, with j as the reversal of i. For n = 8, i = 1, 2, 3
    // gives j = 4, 2, 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Each pair is met twice, and swapping only when i < j keeps the second meeting from
        // undoing the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, from pairs up to
    // the full array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// What a listener would notice about a clip, measured.
struct Character {
    double seconds = 0.0;
    double peak = 0.0;
    double centroidHz = 0.0;     // energy-weighted spectral centroid
    double flatness = 0.0;       // near 0 for a tone, towards 1 for noise
    double crossingsPerSecond = 0.0;
    double attackSeconds = 0.0;  // start to the loudest 5 ms
    double decaySeconds = 0.0;   // loudest point to a tenth of it
    double earlyPitchHz = 0.0;   // strongest partial in the first and in a later window
    double laterPitchHz = 0.0;
};

// Looks at 4096 samples from start, four times the usual window, to tell low pitches apart more
// finely. Past the clip's end the array stays zero.
double StrongestPartial(const std::vector<float>& s, std::size_t start) {
    std::vector<std::complex<double>> a(4 * kWindow);
    for (std::size_t i = 0; i < a.size() && start + i < s.size(); ++i) {
        // The Hann window fades both ends to zero, so the cut edges do not smear energy over other
        // frequencies.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(a.size()));
        a[i] = s[start + i] * hann;
    }
    Fft(a);
    // Bin 0 is the constant offset and no pitch. The upper half mirrors the lower for real input,
    // so it is left out.
    std::size_t best = 1;
    for (std::size_t k = 1; k < a.size() / 2; ++k)
        if (std::abs(a[k]) > std::abs(a[best])) best = k;
    return static_cast<double>(best) * kRate / static_cast<double>(a.size());
}

Character Measure(const AudioClip& clip) {
    const std::vector<float>& s = clip.Samples();
    Character c;
    c.seconds = clip.DurationSeconds();
    for (float v : s) c.peak = std::max(c.peak, static_cast<double>(std::abs(v)));

    double weightedCentroid = 0.0, weightedFlatness = 0.0, totalEnergy = 0.0;
    // Only whole windows are used, so a clip needs at least 1024 samples; with fewer, the total
    // energy below would stay 0 and be divided by.
    for (std::size_t start = 0; start + kWindow <= s.size(); start += kHop) {
        std::vector<std::complex<double>> a(kWindow);
        for (int i = 0; i < kWindow; ++i) a[i] = s[start + i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kWindow));
        Fft(a);
        double energy = 0.0, moment = 0.0, logSum = 0.0;
        for (int k = 1; k < kWindow / 2; ++k) {
            // The tiny addend keeps the logarithm finite for a bin without energy.
            const double power = std::norm(a[k]) + 1e-12;
            energy += power;
            moment += power * k * kRate / kWindow;
            logSum += std::log(power);
        }
        const int bins = kWindow / 2 - 1;
        // The moment is the window's centroid times its energy, so summing it lets loud windows
        // count for more than quiet ones.
        weightedCentroid += moment;
        // Flatness is the geometric mean of the bin powers over their arithmetic mean: equal
        // powers give 1, one dominant bin comes close to 0.
        weightedFlatness += energy * std::exp(logSum / bins) / (energy / bins);
        totalEnergy += energy;
    }
    c.centroidHz = weightedCentroid / totalEnergy;
    c.flatness = weightedFlatness / totalEnergy;

    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
    c.crossingsPerSecond = crossings / c.seconds;

    // The envelope is the root mean square of 5 ms blocks, so attack and decay come out in steps
    // of one block.
    const auto block = static_cast<std::size_t>(0.005 * kRate);
    std::vector<double> envelope;
    for (std::size_t start = 0; start + block <= s.size(); start += block) {
        double sum = 0.0;
        for (std::size_t i = 0; i < block; ++i) sum += s[start + i] * s[start + i];
        envelope.push_back(std::sqrt(sum / static_cast<double>(block)));
    }
    const auto loudest = static_cast<std::size_t>(std::max_element(envelope.begin(), envelope.end()) - envelope.begin());
    // Moves on to the first block at or below a tenth of the loudest. If none is that quiet, the
    // decay runs to the end of the envelope.
    std::size_t quiet = loudest;
    while (quiet < envelope.size() && envelope[quiet] > envelope[loudest] / 10.0) ++quiet;
    c.attackSeconds = static_cast<double>(loudest * block) / kRate;
    c.decaySeconds = static_cast<double>((quiet - loudest) * block) / kRate;

    c.earlyPitchHz = StrongestPartial(s, 0);
    c.laterPitchHz = StrongestPartial(s, static_cast<std::size_t>(0.12 * kRate));
    return c;
}

class ClipSynthTest : public ::testing::Test {
protected:
    // Runs once before the first test, since synthesis and measuring would otherwise be repeated
    // for each one. The tests must leave these shared results unchanged.
    static void SetUpTestSuite() {
        _clips = new ClipSet(ClipSynth::All());
        _crouch = Measure(_clips->crouch);
        _jump = Measure(_clips->jump);
        _flip = Measure(_clips->flip);
        _enter = Measure(_clips->enter);
        _crash = Measure(_clips->crash);
    }
    static void TearDownTestSuite() {
        delete _clips;
        _clips = nullptr;
    }

    static inline ClipSet* _clips = nullptr;
    static inline Character _crouch, _jump, _flip, _enter, _crash;
};

TEST_F(ClipSynthTest, EveryClipIsShortAndNormalized) {
    for (const AudioClip* clip : {&_clips->crouch, &_clips->jump, &_clips->flip, &_clips->enter, &_clips->crash}) {
        SCOPED_TRACE(clip->Name());
        EXPECT_GE(clip->DurationSeconds(), 0.1);
        EXPECT_LE(clip->DurationSeconds(), 1.0);
        EXPECT_NEAR(Measure(*clip).peak, ClipSynth::kPeakLevel, 1e-6);
        // A last sample far from zero would jump to silence and be heard as a click.
        EXPECT_NEAR(clip->Samples().back(), 0.0f, 1e-6f) << "ends with a click";
    }
}

TEST_F(ClipSynthTest, NamesMatchTheirRoles) {
    EXPECT_EQ(_clips->crouch.Name(), "crouch");
    EXPECT_EQ(_clips->jump.Name(), "jump");
    EXPECT_EQ(_clips->flip.Name(), "flip");
    EXPECT_EQ(_clips->enter.Name(), "enter");
    EXPECT_EQ(_clips->crash.Name(), "crash");
}

TEST_F(ClipSynthTest, SameSoundOnEveryRun) {
    // A second synthesis must match sample for sample, so any noise in these clips has to come
    // from a repeatable sequence.
    const ClipSet again = ClipSynth::All();
    EXPECT_EQ(again.crouch.Samples(), _clips->crouch.Samples());
    EXPECT_EQ(again.enter.Samples(), _clips->enter.Samples());
    EXPECT_EQ(again.flip.Samples(), _clips->flip.Samples());
}

// From dull to bright, by two measures: the thud, the twang, the creak, the whoosh, the splash.
TEST_F(ClipSynthTest, BrightnessRisesFromThudToSplash) {
    const Character order[] = {_crash, _jump, _crouch, _flip, _enter};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        // Neighbours must differ by a factor of 1.4, which puts at least 1.4^4, about 3.8, between
        // the crash and the enter sound.
        EXPECT_GT(order[i].centroidHz, 1.4 * order[i - 1].centroidHz);
        EXPECT_GT(order[i].crossingsPerSecond, 1.4 * order[i - 1].crossingsPerSecond);
    }
    EXPECT_LT(_crash.centroidHz, 150.0);
    EXPECT_GT(_enter.centroidHz, 3000.0);
}

// The whoosh and the splash are noise; the twang and the thud are tones.
TEST_F(ClipSynthTest, NoisyClipsAreFlatTonalClipsArePeaked) {
    // The two limits lie a factor of ten apart. The crouch sound belongs to neither group and is
    // not tested.
    for (const Character* noisy : {&_flip, &_enter}) EXPECT_GT(noisy->flatness, 0.03);
    for (const Character* tonal : {&_jump, &_crash}) EXPECT_LT(tonal->flatness, 0.003);
}

// Struck sounds peak at once; the creak swells as the board loads; the whoosh peaks mid-turn.
TEST_F(ClipSynthTest, EnvelopesFitTheirActions) {
    for (const Character* struck : {&_jump, &_enter, &_crash}) EXPECT_LT(struck->attackSeconds, 0.015);
    EXPECT_GT(_crouch.attackSeconds, 0.1);
    // The peak must fall in the middle stretch, between 30 and 70 percent of the clip.
    EXPECT_GT(_flip.attackSeconds, 0.3 * _flip.seconds);
    EXPECT_LT(_flip.attackSeconds, 0.7 * _flip.seconds);
    // The thud dies fastest of the struck sounds; the splash lingers longest.
    EXPECT_LT(_crash.decaySeconds, _jump.decaySeconds);
    // Together with the check above this orders all three: crash, then jump, then enter.
    EXPECT_GT(_enter.decaySeconds, _jump.decaySeconds);
}

// The spring's twang leaps up; the thud sags down.
TEST_F(ClipSynthTest, TwangRisesAndThudFalls) {
    // The later window starts 0.12 s into the clip, so these ratios compare the pitch at the start
    // with the pitch after that.
    EXPECT_GT(_jump.laterPitchHz, 1.3 * _jump.earlyPitchHz);
    EXPECT_LT(_crash.laterPitchHz, 0.8 * _crash.earlyPitchHz);
}

}  // namespace
}  // namespace plunge
