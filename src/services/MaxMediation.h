#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

#include <string>

namespace plunge {

class AdSdk;
class DeploymentSettings;
class ThirdPartyManager;

// The game's only contact with the ad SDK: starts it with the deployment's key, loads and shows
// interstitial and rewarded ads of the deployment's units, keeps them loaded (at once after a
// close or a failed display, 3 s after a failed load), shows the banner, and tells the hub when
// a shown ad has closed. A load asked for before the SDK is ready is asked again once it is.
class MaxMediation : public Component, public IInitializable {
public:
    // Scaled seconds before a failed load is asked again.
    static constexpr float kReloadDelay = 3.0f;

    void Inject(Resolver& resolver) override;
    // Reads the units and starts the SDK.
    void Initialize() override;

    bool Initialized() const { return _initialized; }
    bool BannerShown() const { return _initialized && _bannerShown; }
    // A load was requested (not that an ad arrived), once the SDK is ready.
    bool InterstialLoaded() const { return _initialized && _interstialLoaded; }
    bool RvLoaded() const { return _initialized && _rvLoaded; }

    void LoadInterstitial();
    // True when an interstitial was ready and its showing started.
    bool ShowInterstitial();
    void LoadRewardedAd();
    bool ShowRewardAds();
    void CreateBanner();
    void ShowBanner();

private:
    static constexpr std::size_t kSdkSubscriptions = 16;
    void OnSdkInitialized();
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);

    ThirdPartyManager* _thirdPartyManager = nullptr;
    AdSdk* _sdk = nullptr;
    const DeploymentSettings* _deployment = nullptr;
    std::string _sdkKey;
    std::string _interstitialAdUnitId;
    std::string _rewardAdUnitId;
    std::string _bannerAdUnitId;
    bool _initialized = false;
    bool _bannerShown = false;
    bool _interstialLoaded = false;
    bool _rvLoaded = false;
};

}  // namespace plunge
