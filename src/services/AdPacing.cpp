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

void AdPacing::Restart(int intervalSeconds) { _remainedIsTime = static_cast<float>(intervalSeconds); }

}  // namespace plunge
