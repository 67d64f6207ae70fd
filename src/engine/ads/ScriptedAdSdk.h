#pragma once

#include "engine/ads/AdSdk.h"

#include <string>
#include <utility>
#include <vector>

namespace plunge {

// The test twin: records every call in order as a line of text ("Load interstitial UNIT";
// the key is kept apart, in SdkKey), answers IsReady with what the test set, and pushes an event
// only when the test fires one, at once and on the calling thread.
class ScriptedAdSdk final : public AdSdk {
public:
    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void()> completion) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPosition position) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    const std::string& SdkKey() const { return _sdkKey; }

    void SetReady(AdFormat format, const std::string& unitId, bool ready);
    // Runs, once each, the completions handed to Initialize so far.
    void CompleteInitialization();
    void FireLoaded(AdFormat format, const std::string& unitId);
    void FireLoadFailed(AdFormat format, const std::string& unitId, int code);
    void FireDisplayed(AdFormat format, const std::string& unitId);
    void FireDisplayFailed(AdFormat format, const std::string& unitId, int code);
    void FireHidden(AdFormat format, const std::string& unitId);
    void FireRewarded(const std::string& unitId, std::string label, int amount);

private:
    void Note(std::string_view operation, std::string_view detail = {}) const;

    // IsReady is a query, but the twin records it too.
    mutable std::vector<std::string> _calls;
    std::string _sdkKey;
    std::vector<std::function<void()>> _completions;
    std::vector<std::pair<AdFormat, std::string>> _ready;
};

}  // namespace plunge
