#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/BannerPosition.h"
#include "engine/ads/FullScreenAdEvents.h"

#include <functional>
#include <string>

namespace plunge {

// An advertising-mediation SDK as the game uses it: a key, initialisation, interstitial and
// rewarded units that load, tell whether an ad is ready and show it, and one banner. Calls and
// events are main-thread only; a backend that works on threads of its own must hand its reports
// to the frame loop before pushing them. A new backend (a phone's mediation SDK) implements the
// calls and pushes the events of each format. Unit ids and the key are secrets of the
// deployment: an implementation never logs or traces them.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // The completion runs once, on the main thread, when the SDK is ready for loads.
    virtual void Initialize(std::function<void()> completion) = 0;

    // Asks for an ad; the format's onLoaded or onLoadFailed answers.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    // Shows the ready ad; onDisplayed then onHidden, or onDisplayFailed.
    virtual void Show(AdFormat format, const std::string& unitId) = 0;

    // Creates the banner of the unit, hidden.
    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    FullScreenAdEvents& Events(AdFormat format) {
        return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents;
    }

    FullScreenAdEvents interstitialEvents;
    FullScreenAdEvents rewardedEvents;
};

}  // namespace plunge
