#pragma once

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdSdk.h"
#include "engine/ads/HouseAdMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plunge {

class GameObject;

// The built-in house-ad SDK: no network, its own ads drawn in the interface layer. It
// initialises 0.5 s after it is asked and has an ad 1 s after a load request. A shown ad is a
// full-screen overlay (`ad.interstitial`, `ad.rewarded`) that blocks the game until the player
// presses `ad.close`; a rewarded ad earns its reward after 5 s on screen, also when it is closed
// after that, never when closed before. The banner is a bar at the bottom centre.
//
// Its clock is unscaled game time: like a real SDK on the wall clock it keeps going while the
// game holds its time scale at 0 (the tutorial), it stands still while the app is paused, and
// headless runs at a fixed frame time stay deterministic. Reports are delivered in this
// component's Update in the order they were made, never inside the call that caused them; a
// close comes from the player's finger and is reported in the same frame.
//
// Calls and reports go to the trace as `ad` {action, unit}, the unit being its role
// (interstitial, rewarded, banner); unit ids and the key never reach the trace or the log.
// Loads, shows and banners asked for before initialisation completes fail (or, for the
// banner, do nothing), as with a real SDK. Put it on an object that stays active all run.
class HouseAdSdk final : public Component, public AdSdk {
public:
    static constexpr float kInitializeSeconds = 0.5f;
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kRewardSeconds = 5.0f;
    static constexpr int kRewardAmount = 1;
    // Error codes in the numbering mediation SDKs use.
    static constexpr int kErrorNotInitialized = -1;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorAlreadyShowing = -23;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplayFailed = -4205;

    explicit HouseAdSdk(HouseAdMode mode = HouseAdMode::Normal) : _mode(mode) {}
    // Not for prefabs: the SDK is one per run.
    HouseAdSdk(const HouseAdSdk&) = delete;

    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void()> completion) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    bool IsInitialized() const { return _initialized; }

protected:
    void Update() override;
    // The views are top-level objects of their own; they go with the SDK.
    void OnDestroy() override;

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        bool loading = false;
        bool ready = false;
    };
    struct Refusal {
        int code = 0;
        const char* message = "";
    };
    struct ShownAd {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        double shownAt = 0.0;
        AdEventQueue::Id rewardTimer = 0;
        bool rewarded = false;
    };

    double Now() const;
    void After(double seconds, std::function<void()> action);
    void Record(std::string_view action, std::string_view unit = {}) const;
    // Made at the first request for it; its place never changes.
    std::size_t UnitIndexOf(AdFormat format, const std::string& unitId);
    Unit& UnitOf(AdFormat format, const std::string& unitId);
    const Unit* FindUnit(AdFormat format, const std::string& unitId) const;

    void CompleteInitialization();
    void FinishLoad(std::size_t unitIndex);
    // Reports a failed load or display after the current call.
    void PostFailure(bool display, AdFormat format, const std::string& unitId, int code, std::string message);
    // Why a show cannot happen now; nothing when it can.
    std::optional<Refusal> RefusalOf(AdFormat format, const std::string& unitId) const;
    void Display(AdFormat format, const std::string& unitId);
    void Close();
    void Reward(const std::string& unitId);
    GameObject& Overlay(AdFormat format);

    HouseAdMode _mode;
    AdEventQueue _queue;
    std::deque<Unit> _units;  // a deque: a handler may add a unit while another's id is being reported
    std::vector<std::function<void()>> _initCompletions;
    bool _initializing = false;
    bool _initialized = false;
    std::optional<ShownAd> _shown;
    Handle<GameObject> _interstitialOverlay;
    Handle<GameObject> _rewardedOverlay;
    Handle<GameObject> _banner;
    std::optional<std::string> _bannerUnit;
};

}  // namespace plunge
