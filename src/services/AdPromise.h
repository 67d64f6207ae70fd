#pragma once

namespace plunge {

// What the ad promise keeps, whatever the stored interval says: no interstitial in the first
// kFirstSeconds of scaled play since the first start, none within kGapSeconds of the previous
// one, none while the player is on a streak of kRewardStreak successes, and at least
// kAttemptsPerAd attempts before each one. It only ever refuses, so the interval can make ads
// rarer than this and never more frequent.
class AdPromise {
public:
    static constexpr double kFirstSeconds = 300.0;
    static constexpr double kGapSeconds = 60.0;
    static constexpr int kRewardStreak = 3;
    static constexpr int kAttemptsPerAd = 3;

    // `playedSeconds`: the scaled play stored from earlier runs.
    explicit AdPromise(double playedSeconds) : _playedSeconds(playedSeconds) {}

    // One frame's scaled delta time.
    void Advance(float deltaTime);
    // An attempt starts.
    void CountAttempt() { ++_attempts; }
    // An attempt ended: a success lengthens the streak, anything else ends it.
    void CountResult(bool success) { _streak = success ? _streak + 1 : 0; }
    // An interstitial showed (or closed): the gap and the attempts count from here.
    void MarkInterstitial();

    bool Allows() const;
    double PlayedSeconds() const { return _playedSeconds; }

private:
    // Sums of many frames: doubles, so minutes of 1/60 s steps add up to the second.
    double _playedSeconds;
    // The start of the run counts as the previous interstitial for the attempts, not for the gap.
    double _sinceInterstitial = kGapSeconds;
    int _attempts = 0;
    int _streak = 0;
};

}  // namespace plunge
