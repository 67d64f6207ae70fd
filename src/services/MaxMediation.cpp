/*
 * Runs the ads from SDK start to reload. Initialize reads the units and the key, the ready
 * callback subscribes to the SDK's events and repeats earlier requests, and after that each close
 * or failure of a full-screen ad leads to another load. The request flags are never cleared, which
 * is how the ready callback knows what was asked for. Inject must come first, because Initialize
 * reads the deployment settings it resolves.
 */
#include "services/MaxMediation.h"

#include "core/SomeUtils.h"
#include "engine/ads/AdSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resolver.h"
#include "engine/settings/DeploymentSettings.h"
#include "services/ThirdPartyManager.h"

namespace plunge {

void MaxMediation::Inject(Resolver& resolver) {
    resolver.Get(_thirdPartyManager);
    resolver.Get(_sdk);
    _deployment = &resolver.Resolve<DeploymentSettings>();
}

void MaxMediation::Initialize() {
    // The SDK's events are subscribed when it is ready, which may be in play.
    GetGameObject().ReserveSubscriptions(kSdkSubscriptions);
    // A unit or key the deployment does not give stays empty: the SDK then has nothing to fill.
    _interstitialAdUnitId = _deployment->Get(SettingId::InterstitialUnit).value_or("");
    _bannerAdUnitId = _deployment->Get(SettingId::BannerUnit).value_or("");
    _rewardAdUnitId = _deployment->Get(SettingId::RewardedUnit).value_or("");
    _sdkKey = _deployment->Get(SettingId::AdSdkKey).value_or("");
    // The units are read and the key is set before the start, so the ready callback finds them in
    // place however soon it runs.
    _sdk->SetSdkKey(_sdkKey);
    _sdk->Initialize([this] { OnSdkInitialized(); });
}

// Subscribes before repeating any load, so the results of those loads are heard. The nine
// subscriptions fit in the kSdkSubscriptions reserved by Initialize.
void MaxMediation::OnSdkInitialized() {
    GameObject& owner = GetGameObject();
    FullScreenAdEvents& interstitial = _sdk->interstitialEvents;
    interstitial.onLoaded.Subscribe([this](const std::string& unit) { OnInterstitialLoadedEvent(unit); }).AddTo(owner);
    interstitial.onLoadFailed.Subscribe([this](const AdFailure& f) { OnInterstitialFailedEvent(f.adUnitId, f.code); })
        .AddTo(owner);
    interstitial.onDisplayFailed
        .Subscribe([this](const AdFailure& f) { InterstitialFailedToDisplayEvent(f.adUnitId, f.code); })
        .AddTo(owner);
    interstitial.onHidden.Subscribe([this](const std::string& unit) { OnInterstitialDismissedEvent(unit); }).AddTo(owner);

    FullScreenAdEvents& rewarded = _sdk->rewardedEvents;
    rewarded.onLoaded.Subscribe([this](const std::string& unit) { OnRewardedAdLoadedEvent(unit); }).AddTo(owner);
    rewarded.onHidden.Subscribe([this](const std::string& unit) { OnRewardedAdDismissedEvent(unit); }).AddTo(owner);
    rewarded.onLoadFailed.Subscribe([this](const AdFailure& f) { OnRewardedAdFailedEvent(f.adUnitId, f.code); })
        .AddTo(owner);
    rewarded.onDisplayFailed
        .Subscribe([this](const AdFailure& f) { OnRewardedAdFailedToDisplayEvent(f.adUnitId, f.code); })
        .AddTo(owner);
    rewarded.onRewarded.Subscribe([this](const AdReward& r) { OnRewardedAdReceivedRewardEvent(r.adUnitId); })
        .AddTo(owner);
    _initialized = true;

    // What was asked for before the SDK was ready went unheard (or failed unseen): ask again, or
    // the run would show no ads at all.
    if (_interstialLoaded) LoadInterstitial();
    if (_rvLoaded) LoadRewardedAd();
    // Only ShowBanner sets this flag, so it means that a showing was asked for, and the banner is
    // created again first.
    if (_bannerShown) {
        CreateBanner();
        ShowBanner();
    }
}

void MaxMediation::LoadInterstitial() {
    // Set even before the SDK is ready, so that OnSdkInitialized can repeat the request.
    _interstialLoaded = true;
    _sdk->Load(AdFormat::Interstitial, _interstitialAdUnitId);
}

bool MaxMediation::ShowInterstitial() {
    // On false nothing was started and no close will follow, so a caller must not wait for
    // OnInterstitialShown.
    if (!_sdk->IsReady(AdFormat::Interstitial, _interstitialAdUnitId)) return false;
    _sdk->Show(AdFormat::Interstitial, _interstitialAdUnitId);
    return true;
}

void MaxMediation::LoadRewardedAd() {
    _rvLoaded = true;
    _sdk->Load(AdFormat::Rewarded, _rewardAdUnitId);
}

bool MaxMediation::ShowRewardAds() {
    if (!_sdk->IsReady(AdFormat::Rewarded, _rewardAdUnitId)) return false;
    _sdk->Show(AdFormat::Rewarded, _rewardAdUnitId);
    return true;
}

void MaxMediation::CreateBanner() { _sdk->CreateBanner(_bannerAdUnitId, BannerPosition::BottomCenter); }

void MaxMediation::ShowBanner() {
    _bannerShown = true;
    _sdk->ShowBanner(_bannerAdUnitId);
}

void MaxMediation::OnInterstitialLoadedEvent(const std::string&) {}

void MaxMediation::OnInterstitialFailedEvent(const std::string&, int) {
    // A retry that fails comes back here, so loads go on with this pause between them until one
    // succeeds.
    SomeUtils::timer(*this, kReloadDelay, [this] { LoadInterstitial(); });
}

// Nothing was seen, so the hub is not told; only the next load is asked for.
void MaxMediation::InterstitialFailedToDisplayEvent(const std::string&, int) { LoadInterstitial(); }

void MaxMediation::OnInterstitialDismissedEvent(const std::string&) {
    // The next load is requested before the hub is told, so it is already asked for when the hub
    // reacts.
    LoadInterstitial();
    _thirdPartyManager->OnInterstitialShown();
}

void MaxMediation::OnRewardedAdLoadedEvent(const std::string&) {}

void MaxMediation::OnRewardedAdFailedEvent(const std::string&, int) {
    SomeUtils::timer(*this, kReloadDelay, [this] { LoadRewardedAd(); });
}

// The hub is not called on this path, so a failed display grants no skip.
void MaxMediation::OnRewardedAdFailedToDisplayEvent(const std::string&, int) { LoadRewardedAd(); }

void MaxMediation::OnRewardedAdDismissedEvent(const std::string&) {
    LoadRewardedAd();
    // Closed early or watched through: the hub grants the skip either way.
    _thirdPartyManager->OnRewardVideoShown();
}

// Does nothing, because the skip depends on the close handled in OnRewardedAdDismissedEvent.
void MaxMediation::OnRewardedAdReceivedRewardEvent(const std::string&) {}

}  // namespace plunge
