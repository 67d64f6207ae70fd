/*
 * Adds up play and gates interstitials: all four conditions must hold, so a streak of 3 or only 2
 * attempts is refused.
 */
#include "services/AdPromise.h"

namespace plunge {

void AdPromise::Advance(float deltaTime) {
    _playedSeconds += deltaTime;
    _sinceInterstitial += deltaTime;
}

void AdPromise::MarkInterstitial() {
    _sinceInterstitial = 0.0f;
    _attempts = 0;
}

bool AdPromise::Allows() const {
    return _playedSeconds >= kFirstSeconds && _sinceInterstitial >= kGapSeconds && _streak < kRewardStreak &&
           _attempts >= kAttemptsPerAd;
}

}  // namespace plunge
