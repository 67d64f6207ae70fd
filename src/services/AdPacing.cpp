/*
 * Runs the interstitial countdown and passes time, attempts, results and showings on to the ad
 * promise if one is kept. Without one, the countdown alone decides.
 */
#include "services/AdPacing.h"

namespace plunge {

namespace {
constexpr int kFirstRewardedStage = 1;
constexpr int kFirstBannerStage = 2;
}  // namespace

AdPacing::LobbyAds AdPacing::ForStage(int stage) {
    if (stage < 0) return {};
    return {.interstitial = true, .rewarded = stage >= kFirstRewardedStage, .banner = stage >= kFirstBannerStage};
}

// Replaces what is left instead of adding to it: 60 on a remainder of -5 gives 60.
void AdPacing::Restart(int intervalSeconds) { _remainedIsTime = static_cast<float>(intervalSeconds); }

void AdPacing::Advance(float deltaTime) {
    _remainedIsTime -= deltaTime;
    if (_promise) _promise->Advance(deltaTime);
}

void AdPacing::CountAttempt() {
    if (_promise) _promise->CountAttempt();
}

void AdPacing::CountResult(bool success) {
    if (_promise) _promise->CountResult(success);
}

void AdPacing::MarkInterstitial() {
    if (_promise) _promise->MarkInterstitial();
}

bool AdPacing::InterstitialDue() const { return _remainedIsTime <= 0.0f && (!_promise || _promise->Allows()); }

}  // namespace plunge
