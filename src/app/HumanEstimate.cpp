#include "app/HumanEstimate.h"

#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace plunge {

namespace {

// splitmix64: a small generator whose stream is the same on every platform (the standard
// library's distributions are not).
class TimingNoise {
public:
    explicit TimingNoise(std::uint64_t seed) : _state(seed) {}

    // A standard normal deviate (Box-Muller, one of the pair).
    double Normal() {
        const double u = (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53;  // (0, 1)
        const double v = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
    }

private:
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t _state;
};

}  // namespace

HumanEstimate HumanEstimate::Of(const SolveTimings& aim, const HumanOptions& options, int key,
                                const std::function<bool(const SolveTimings&)>& play) {
    // Each stage its own stream, so the figure does not hang on which thread took which stage.
    TimingNoise noise((static_cast<std::uint64_t>(options.seed) << 32) ^ static_cast<std::uint32_t>(key));
    const double sigmaFrames = options.sigmaMs / 1000.0 * Script::kFramesPerSecond;
    const auto err = [&](int frames) {
        return std::max(0, static_cast<int>(std::lround(frames + noise.Normal() * sigmaFrames)));
    };
    std::map<SolveTimings, bool> seen;
    HumanEstimate estimate;
    estimate.sigmaMs = options.sigmaMs;
    const int goal = options.trials > 0 ? options.trials : kMostTrials;
    while (estimate.trials < goal) {
        const int batch = std::min(kBatch, goal - estimate.trials);
        for (int i = 0; i < batch; ++i) {
            // The first press aims at nothing: its draw keeps the stream one of four per trial.
            noise.Normal();
            SolveTimings timings;
            timings.crouch = err(aim.crouch);
            timings.rollStart = err(aim.rollStart);
            timings.roll = err(aim.roll);
            auto [at, fresh] = seen.try_emplace(timings, false);
            if (fresh) {
                at->second = play(timings);
                ++estimate.played;
            }
            ++estimate.trials;
            if (at->second) ++estimate.clears;
        }
        estimate.interval = WilsonInterval::Of(estimate.clears, estimate.trials);
        if (options.trials == 0 && estimate.interval.Reach(estimate.Rate()) <= kTargetHalfWidth) break;
    }
    return estimate;
}

}  // namespace plunge
