#include "services/AdPacing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace plunge::test {
namespace {

// One thing that happens to the pacing: time passes, an attempt is played to its result, or an
// interstitial shows (and closes at once).
struct Step {
    enum Kind { Play, Success, Fail, Shown } kind = Play;
    float seconds = 0.0f;
};

Step Play(float seconds) { return {Step::Play, seconds}; }
constexpr Step kSuccess{Step::Success};
constexpr Step kFail{Step::Fail};
constexpr Step kShown{Step::Shown};

struct PromiseCase {
    std::string name;
    bool promise = true;
    float played = 0.0f;  // stored from earlier runs
    int interval = 0;     // the stored interval, seconds
    std::vector<Step> steps;
    bool due = false;
};

void Apply(AdPacing& pacing, const Step& step, int interval) {
    switch (step.kind) {
        case Step::Play: pacing.Advance(step.seconds); break;
        case Step::Success:
        case Step::Fail:
            pacing.CountAttempt();
            pacing.CountResult(step.kind == Step::Success);
            break;
        case Step::Shown:
            pacing.MarkInterstitial();
            pacing.Restart(interval);
            break;
    }
}

class AdPromiseCases : public ::testing::TestWithParam<PromiseCase> {};

TEST_P(AdPromiseCases, RefusesWhatThePromiseForbids) {
    const PromiseCase& c = GetParam();
    AdPacing pacing;
    pacing.Restart(c.interval);
    if (c.promise) pacing.KeepPromise(c.played);
    for (const Step& step : c.steps) Apply(pacing, step, c.interval);
    EXPECT_EQ(pacing.InterstitialDue(), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdPromiseCases,
    ::testing::Values(
        PromiseCase{"WithoutThePromiseAZeroIntervalAsksAtOnce", false, 0.0f, 0, {}, true},
        PromiseCase{"AFreshInstallWaitsFiveMinutesOfPlay", true, 0.0f, 0, {kFail, kFail, kFail, Play(299.9f)}, false},
        PromiseCase{"AfterFiveMinutesOfPlay", true, 0.0f, 0, {kFail, kFail, kFail, Play(300.0f)}, true},
        PromiseCase{"PlayStoredInEarlierRunsCounts", true, 290.0f, 0, {kFail, kFail, kFail, Play(10.0f)}, true},
        PromiseCase{"TimeStandingStillIsNoPlay", true, 299.0f, 0, {kFail, kFail, kFail, Play(0.0f), Play(0.0f)}, false},
        PromiseCase{"SixtySecondsBetweenTwoWhateverTheInterval", true, 400.0f, 0,
                    {kFail, kFail, kFail, kShown, kFail, kFail, kFail, Play(59.9f)}, false},
        PromiseCase{"AfterSixtySeconds", true, 400.0f, 0, {kFail, kFail, kFail, kShown, kFail, kFail, kFail, Play(60.0f)}, true},
        PromiseCase{"TwoAttemptsSinceTheLastAreTooFew", true, 400.0f, 0, {kShown, Play(100.0f), kFail, kFail}, false},
        PromiseCase{"ThreeAttemptsSinceTheLast", true, 400.0f, 0, {kShown, Play(100.0f), kFail, kFail, kFail}, true},
        PromiseCase{"TwoAttemptsSinceTheStartAreTooFew", true, 400.0f, 0, {kFail, kFail}, false},
        PromiseCase{"AStreakOfThreeIsARewardNotACue", true, 400.0f, 0, {kSuccess, kSuccess, kSuccess}, false},
        PromiseCase{"ALongerStreakStillRefuses", true, 400.0f, 0, {kFail, kSuccess, kSuccess, kSuccess, kSuccess}, false},
        PromiseCase{"TwoSuccessesAreNoStreak", true, 400.0f, 0, {kFail, kSuccess, kSuccess}, true},
        PromiseCase{"AFailEndsTheStreak", true, 400.0f, 0, {kSuccess, kSuccess, kSuccess, kFail}, true},
        PromiseCase{"ALongerIntervalMakesAdsRarer", true, 400.0f, 120, {kFail, kFail, kFail, Play(119.0f)}, false},
        PromiseCase{"ALongerIntervalOnceRunOut", true, 400.0f, 120, {kFail, kFail, kFail, Play(120.0f)}, true}),
    [](const auto& info) { return info.param.name; });

// What a session did when an interstitial showed, kept apart from the pacing's own counts.
struct ShowSeen {
    double played = 0.0;  // seconds since the first start
    int attemptsSinceLast = 0;
    int streak = 0;
};

// A seeded session of attempts, results, frames of time, remote intervals, ads that are or are
// not ready and pauses of the clock: every interstitial the pacing lets through keeps the four
// promises, and the promise never lets one through that the countdown alone would refuse.
TEST(AdPromiseSession, EveryInterstitialKeepsThePromise) {
    constexpr int kSeeds = 20;
    constexpr int kAttempts = 400;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        const auto uniform = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
        const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
        const auto interval = [&random] { return std::uniform_int_distribution<int>(0, 90)(random); };

        const double stored = chance(0.5) ? 0.0 : uniform(0.0f, 400.0f);
        AdPacing pacing;
        AdPacing countdownOnly;
        int remote = interval();
        pacing.Restart(remote);
        countdownOnly.Restart(remote);
        pacing.KeepPromise(stored);

        double played = stored;
        double lastShow = -1.0;
        int attemptsSinceLast = 0;
        int streak = 0;
        std::vector<ShowSeen> shows;
        const auto frames = [&](float seconds, bool stopped) {
            for (float t = 0.0f; t < seconds; t += kFrame) {
                const float delta = stopped ? 0.0f : kFrame;
                pacing.Advance(delta);
                countdownOnly.Advance(delta);
                played += delta;
            }
        };
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            pacing.CountAttempt();
            ++attemptsSinceLast;
            frames(uniform(1.0f, 12.0f), false);
            if (chance(0.1)) frames(uniform(0.5f, 3.0f), true);  // a tutorial pause
            const bool success = chance(0.45);
            pacing.CountResult(success);
            streak = success ? streak + 1 : 0;
            // The result screen until Next or Retry, now and then left a minute or more.
            frames(chance(0.15) ? uniform(30.0f, 90.0f) : uniform(0.2f, 4.0f), false);
            if (chance(0.2)) remote = interval();  // the remote answer, read at the next restart
            if (!pacing.InterstitialDue()) continue;
            EXPECT_TRUE(countdownOnly.InterstitialDue()) << "the promise let through an ad the interval refuses";
            if (!chance(0.8)) continue;  // no ad ready: asked again next time
            shows.push_back({played, attemptsSinceLast, streak});
            if (lastShow >= 0.0) {
                EXPECT_GE(played - lastShow + 1e-3, AdPromise::kGapSeconds) << "within a minute of the previous one";
            }
            pacing.MarkInterstitial();
            frames(uniform(0.0f, 6.0f), false);  // the ad on screen
            pacing.MarkInterstitial();
            pacing.Restart(remote);
            countdownOnly.Restart(remote);
            lastShow = played;
            attemptsSinceLast = 0;
        }
        ASSERT_FALSE(shows.empty()) << "a session this long shows ads";
        for (const ShowSeen& show : shows) {
            EXPECT_GE(show.played + 1e-3, AdPromise::kFirstSeconds) << "in the first five minutes of play";
            EXPECT_GE(show.attemptsSinceLast, AdPromise::kAttemptsPerAd) << "two ads within three attempts";
            EXPECT_LT(show.streak, AdPromise::kRewardStreak) << "after a streak of successes";
        }
    }
}

}  // namespace
}  // namespace plunge::test
