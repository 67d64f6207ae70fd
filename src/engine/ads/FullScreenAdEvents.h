#pragma once

#include "engine/ads/AdFailure.h"
#include "engine/ads/AdReward.h"
#include "engine/reactive/Subject.h"

#include <string>

namespace plunge {

// What an SDK reports about the ads of one full-screen format. Each stream carries the ad unit
// it concerns. Pushed on the main thread, in the frame loop.
struct FullScreenAdEvents {
    Subject<std::string> onLoaded;
    Subject<AdFailure> onLoadFailed;
    Subject<std::string> onDisplayed;
    Subject<AdFailure> onDisplayFailed;
    // Exactly once for every ad that was displayed, when the player closes it.
    Subject<std::string> onHidden;
    // Rewarded ads only: the ad was watched long enough to earn its reward.
    Subject<AdReward> onRewarded;
};

}  // namespace plunge
