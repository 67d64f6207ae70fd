#include "engine/ads/ScriptedAdSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kKey(86, 'k');
const std::string kUnit = "0123456789abcdef";

TEST(AdSdkTwin, RecordsEveryCallInOrderAndKeepsTheKeyApart) {
    ScriptedAdSdk sdk;
    // Calls go through the base interface, as they would from code that does not know which SDK it
    // has.
    AdSdk& asSdk = sdk;
    asSdk.SetSdkKey(kKey);
    asSdk.Initialize([] {});
    asSdk.Load(AdFormat::Interstitial, kUnit);
    asSdk.IsReady(AdFormat::Rewarded, kUnit);
    asSdk.Show(AdFormat::Rewarded, kUnit);
    asSdk.CreateBanner(kUnit, BannerPosition::BottomCenter);
    asSdk.ShowBanner(kUnit);
    asSdk.HideBanner(kUnit);
    // The key is the one argument missing from the log: SetSdkKey appears bare, and the value is
    // read through SdkKey() instead.
    EXPECT_THAT(sdk.Calls(), ElementsAre("SetSdkKey", "Initialize", "Load interstitial " + kUnit, "IsReady rewarded " + kUnit,
                                         "Show rewarded " + kUnit, "CreateBanner " + kUnit + " bottom-center",
                                         "ShowBanner " + kUnit, "HideBanner " + kUnit));
    EXPECT_EQ(sdk.SdkKey(), kKey);
    sdk.ClearCalls();
    EXPECT_THAT(sdk.Calls(), IsEmpty());
}

// Readiness starts out false and belongs to a pair of format and unit. Setting it for an
// interstitial changes neither the same unit as a rewarded ad nor another interstitial unit.
TEST(AdSdkTwin, AnswersReadinessAsSetPerFormatAndUnit) {
    ScriptedAdSdk sdk;
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, kUnit));
    sdk.SetReady(AdFormat::Interstitial, kUnit, true);
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, kUnit));
    EXPECT_FALSE(sdk.IsReady(AdFormat::Rewarded, kUnit));
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, "ffffffffffffffff"));
    sdk.SetReady(AdFormat::Interstitial, kUnit, false);
    EXPECT_FALSE(sdk.IsReady(AdFormat::Interstitial, kUnit));
}

TEST(AdSdkTwin, CompletesInitialisationOnceWhenTold) {
    ScriptedAdSdk sdk;
    int done = 0;
    sdk.Initialize([&] { ++done; });
    EXPECT_EQ(done, 0);
    sdk.CompleteInitialization();
    // The callback is used up by the first completion, so a second one changes nothing.
    sdk.CompleteInitialization();
    EXPECT_EQ(done, 1);
}

TEST(AdSdkTwin, FiresEachEventOnDemand) {
    ScriptedAdSdk sdk;
    std::vector<std::string> seen;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // A local of this loop, so the handlers below must copy it: they run after the iteration
        // has ended.
        const std::string name(AdFormatName(format));
        FullScreenAdEvents& events = sdk.Events(format);
        events.onLoaded.Subscribe([&, name](const std::string& unit) { seen.push_back(name + " loaded " + unit); });
        events.onLoadFailed.Subscribe([&, name](const AdFailure& f) {
            seen.push_back(name + " load_failed " + f.adUnitId + " " + std::to_string(f.code));
        });
        events.onDisplayed.Subscribe([&, name](const std::string& unit) { seen.push_back(name + " displayed " + unit); });
        events.onDisplayFailed.Subscribe([&, name](const AdFailure& f) {
            seen.push_back(name + " display_failed " + f.adUnitId + " " + std::to_string(f.code));
        });
        events.onHidden.Subscribe([&, name](const std::string& unit) { seen.push_back(name + " hidden " + unit); });
        events.onRewarded.Subscribe([&, name](const AdReward& r) {
            seen.push_back(name + " reward " + r.adUnitId + " " + r.label + " " + std::to_string(r.amount));
        });
    }
    sdk.FireLoaded(AdFormat::Interstitial, kUnit);
    sdk.FireLoadFailed(AdFormat::Rewarded, kUnit, 204);
    sdk.FireDisplayed(AdFormat::Rewarded, kUnit);
    sdk.FireDisplayFailed(AdFormat::Interstitial, kUnit, -23);
    // Takes no format, because a reward arrives on the rewarded events alone.
    sdk.FireRewarded(kUnit, "coins", 5);
    sdk.FireHidden(AdFormat::Rewarded, kUnit);
    EXPECT_THAT(seen, ElementsAre("interstitial loaded " + kUnit, "rewarded load_failed " + kUnit + " 204",
                                  "rewarded displayed " + kUnit, "interstitial display_failed " + kUnit + " -23",
                                  "rewarded reward " + kUnit + " coins 5", "rewarded hidden " + kUnit));
    // Neither subscribing nor firing counts as a call to the SDK.
    EXPECT_THAT(sdk.Calls(), IsEmpty());
}

}  // namespace
}  // namespace plunge
