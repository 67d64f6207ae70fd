/*
 * Drives the ad mediation against a fake SDK that records each call and fires its events only when
 * told to. The tests follow an ad from the first request, which may come before the SDK is ready,
 * through failure and reload to showing and closing, and check what the hub logs on the way.
 * Delays are measured by stepping frames at 60 a second. The last test uses the house ad SDK
 * instead, whose start-up and loading take game time.
 */
#include "support/ServicesRig.h"
#include "engine/ads/HouseAdSdk.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

const std::string kLoadInterstitial = "Load interstitial " + kInterstitialUnit;
const std::string kLoadRewarded = "Load rewarded " + kRewardedUnit;

class MaxMediationTest : public ::testing::Test {
protected:
    // Booted with the SDK ready and the call record cleared.
    void StartReady() {
        rig.Boot();
        rig.sdk.CompleteInitialization();
        rig.sdk.ClearCalls();
    }

    ServicesRig rig;
};

TEST_F(MaxMediationTest, StartsTheSdkWithTheDeploymentKeyAtSetUp) {
    rig.Boot();
    // Initialize has been called but not completed, so the mediation must not report itself ready
    // yet.
    EXPECT_EQ(rig.sdk.Calls(), (std::vector<std::string>{"SetSdkKey", "Initialize"}));
    EXPECT_FALSE(rig.mediation->Initialized());
    rig.sdk.CompleteInitialization();
    EXPECT_TRUE(rig.mediation->Initialized());
}

TEST_F(MaxMediationTest, FlagsReadFalseUntilTheSdkIsReady) {
    rig.Boot();
    rig.mediation->LoadInterstitial();
    rig.mediation->LoadRewardedAd();
    rig.mediation->CreateBanner();
    rig.mediation->ShowBanner();
    EXPECT_FALSE(rig.mediation->InterstialLoaded());
    EXPECT_FALSE(rig.mediation->RvLoaded());
    EXPECT_FALSE(rig.mediation->BannerShown());
    rig.sdk.CompleteInitialization();
    // No load result is fired in this test: after the early requests, the SDK becoming ready is
    // enough to turn the flags true.
    EXPECT_TRUE(rig.mediation->InterstialLoaded());
    EXPECT_TRUE(rig.mediation->RvLoaded());
    EXPECT_TRUE(rig.mediation->BannerShown());
}

TEST_F(MaxMediationTest, LoadsAskedBeforeTheSdkWasReadyAreAskedAgainWhenItIs) {
    rig.Boot();
    rig.mediation->LoadInterstitial();
    rig.mediation->LoadRewardedAd();
    rig.mediation->CreateBanner();
    rig.mediation->ShowBanner();
    // Removes the early requests from the record, so the list below can only hold the repeated
    // ones.
    rig.sdk.ClearCalls();
    rig.sdk.CompleteInitialization();
    EXPECT_EQ(rig.sdk.Calls(), (std::vector<std::string>{kLoadInterstitial, kLoadRewarded,
                                   "CreateBanner " + kBannerUnit + " bottom-center", "ShowBanner " + kBannerUnit}));
    // And their outcome is heard now: a failure is retried.
    rig.sdk.ClearCalls();
    rig.sdk.FireLoadFailed(AdFormat::Interstitial, kInterstitialUnit, 204);
    // 181 frames are about 3.02 seconds, just past the three second delay.
    rig.world.Step(181);
    EXPECT_EQ(rig.Count(kLoadInterstitial), 1);
}

TEST_F(MaxMediationTest, NothingIsAskedAgainWhenNothingWasAskedEarly) {
    rig.Boot();
    rig.sdk.ClearCalls();
    rig.sdk.CompleteInitialization();
    EXPECT_TRUE(rig.sdk.Calls().empty());
}

struct ReloadCase {
    const char* name;
    AdFormat format;
    std::string unit;
    std::string load;
};

// Runs the same checks for both full-screen formats; the fixture supplies the rig and the
// interface supplies the parameter.
class MaxMediationReload : public MaxMediationTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(MaxMediationReload, AFailedLoadIsAskedAgainThreeSecondsLaterWithoutEnd) {
    StartReady();
    const ReloadCase& c = GetParam();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        rig.sdk.FireLoadFailed(c.format, c.unit, 204);
        rig.world.Step(178);  // 2.97 s
        // After 178 frames the reload of this attempt is still due, so the count is that of the
        // earlier attempts: 0, 1, 2.
        EXPECT_EQ(rig.Count(c.load), attempt - 1) << "attempt " << attempt;
        // Makes 181 frames since the failure, which takes the clock past 180, the three second
        // mark. The next round then fails this new load, which shows that a retry is itself
        // retried.
        rig.world.Step(3);
        EXPECT_EQ(rig.Count(c.load), attempt) << "attempt " << attempt;
    }
}

TEST_P(MaxMediationReload, TheReloadWaitsInScaledTime) {
    StartReady();
    rig.world.GetTime().SetTimeScale(0.0f);
    rig.sdk.FireLoadFailed(GetParam().format, GetParam().unit, 204);
    // Ten seconds' worth of frames with the time scale at zero must not use up any of the delay.
    rig.world.Step(600);
    EXPECT_EQ(rig.Count(GetParam().load), 0);
    rig.world.GetTime().SetTimeScale(1.0f);
    // The full delay is still to run once time moves again.
    rig.world.Step(181);
    EXPECT_EQ(rig.Count(GetParam().load), 1);
}

TEST_P(MaxMediationReload, AFailedDisplayLoadsAgainAtOnceAndTellsTheHubNothing) {
    StartReady();
    rig.sdk.FireDisplayFailed(GetParam().format, GetParam().unit, -4205);
    // Counted without stepping a frame: unlike a failed load, a failed display does not wait three
    // seconds.
    EXPECT_EQ(rig.Count(GetParam().load), 1);
    EXPECT_TRUE(rig.Logged("IS").empty());
    EXPECT_TRUE(rig.Logged("RV").empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, MaxMediationReload,
    ::testing::Values(ReloadCase{"Interstitial", AdFormat::Interstitial, kInterstitialUnit, kLoadInterstitial},
        ReloadCase{"Rewarded", AdFormat::Rewarded, kRewardedUnit, kLoadRewarded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxMediationTest, AClosedInterstitialLoadsTheNextBeforeTheHubLogsIt) {
    StartReady();
    std::size_t callsAtLog = 0;
    rig.world.GetTrace().AddListener([this, &callsAtLog](const TraceEvent& event) {
        // Notes how many SDK calls had been made at the moment the event was logged. One means the
        // load came first; zero would mean the log did.
        if (event.kind == "analytics" && event.fields["event"] == TraceValue("IS")) callsAtLog = rig.sdk.Calls().size();
    });
    rig.sdk.FireHidden(AdFormat::Interstitial, kInterstitialUnit);
    EXPECT_EQ(rig.sdk.Calls(), std::vector<std::string>{kLoadInterstitial});
    EXPECT_EQ(callsAtLog, 1u);
    EXPECT_EQ(rig.Logged("IS").size(), 1u);
}

TEST_F(MaxMediationTest, ShowingWithNothingReadyReturnsFalseAndChangesNothing) {
    StartReady();
    EXPECT_FALSE(rig.mediation->ShowInterstitial());
    EXPECT_FALSE(rig.mediation->ShowRewardAds());
    EXPECT_FALSE(rig.mediation->InterstialLoaded());
    EXPECT_FALSE(rig.mediation->RvLoaded());
    // A refused show starts no load of its own.
    EXPECT_EQ(rig.Count(kLoadInterstitial) + rig.Count(kLoadRewarded), 0);
}

TEST_F(MaxMediationTest, AReadyAdIsShown) {
    StartReady();
    rig.sdk.SetReady(AdFormat::Rewarded, kRewardedUnit, true);
    EXPECT_TRUE(rig.hub->TryShowReward());
    EXPECT_EQ(rig.Count("Show rewarded " + kRewardedUnit), 1);
}

TEST_F(MaxMediationTest, TheRewardEventItselfGrantsNothing) {
    StartReady();
    rig.sdk.FireRewarded(kRewardedUnit, "skip", 1);
    // The grant hangs on another event, so neither a request nor a log entry may follow from this
    // one.
    EXPECT_TRUE(rig.sdk.Calls().empty());
    EXPECT_TRUE(rig.Logged("RV").empty());
}

}  // namespace
}  // namespace plunge::test

namespace plunge::test {
namespace {

TEST(MaxMediationHouseAds, AnInterstitialAskedForBeforeTheSdkIsReadyStillArrives) {
    ServicesRig rig;
    HouseAdSdk& house = rig.world.GetScene().CreateObject("Ads").AddComponent<HouseAdSdk>();
    // Has to be set before Boot, so that the services start with this SDK and not with the rig's
    // fake.
    rig.adSdk = &house;
    rig.Boot();
    // As the first lobby does, before the house SDK's half second of start-up.
    rig.mediation->LoadInterstitial();
    // The early request is only repeated once start-up is over, so both durations add up; they are
    // turned into frames, with five to spare for rounding.
    rig.world.Step(static_cast<int>((HouseAdSdk::kInitializeSeconds + HouseAdSdk::kLoadSeconds) * 60.0f) + 5);
    ASSERT_TRUE(house.IsInitialized());
    EXPECT_TRUE(rig.mediation->ShowInterstitial());
}

}  // namespace
}  // namespace plunge::test
