/*
 * Tests the service hub as the game uses it: its sound and haptic switches, the pacing of
 * interstitials, and the events it sends to analytics and attribution. Most tests fill the store,
 * boot the rig and step one frame, because the hub reads its stored settings in that first frame
 * and not in Boot. Effects are then read from the trace, the haptics record or the fake ad SDK's
 * calls. Tests of a restart share one store between two rigs, the first of which is destroyed
 * before the second is built.
 */
#include "support/ServicesRig.h"
#include "support/Bounded.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// Steps whole frames until `seconds` of game time have passed.
void RunFor(World& world, double seconds) {
    // The end is taken from the game clock and not from a frame count, so a changed time scale is
    // respected.
    const double end = world.GetTime().Seconds() + seconds;
    // Two frames a game second's worth of slack: a clock that stops fails instead of hanging.
    const int limit = static_cast<int>(seconds * 60.0) * 2 + 2;
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    // For 200 seconds the limit is 12000 * 2 + 2 = 24002 frames.
    EXPECT_TRUE(StepUntil([&] { return world.GetTime().Seconds() + 1e-9 >= end; }, [&] { world.Step(); }, limit));
}

TEST(ThirdPartyManagerSwitches, LoadedFromTheStoreBeforeTheFirstFrameAndWrittenBack) {
    ServicesRig rig;
    // Only the sound switch is stored; the haptic one is left out to show that a missing key reads
    // as not disabled.
    rig.store->SetBool("disabledSound", true);
    rig.Boot();
    rig.world.Step();
    EXPECT_TRUE(rig.hub->soundDisabled.Value());
    EXPECT_FALSE(rig.hub->hapticDisabled.Value());
    // The first delivery writes the loaded value back.
    EXPECT_TRUE(rig.store->HasKey("disabledHaptic"));
    rig.hub->soundDisabled.SetValue(false);
    // Written within the call that changes the switch, with no frame in between, so a change is
    // not lost if the game ends right away.
    EXPECT_FALSE(rig.store->GetBool("disabledSound"));
    rig.hub->hapticDisabled.SetValue(true);
    EXPECT_TRUE(rig.store->GetBool("disabledHaptic"));
}

TEST(ThirdPartyManagerSwitches, SoundsOffSilencesEverySound) {
    ServicesRig rig;
    rig.store->SetBool("disabledSound", true);
    rig.Boot();
    rig.world.Step();
    rig.hub->PlayCrouchSound();
    rig.hub->PlayJumpSound();
    rig.hub->PlayFlipSound();
    rig.hub->PlayEnterSound(1.0f);
    rig.hub->PlayCrashSound();
    EXPECT_TRUE(rig.Events("sound").empty());
    rig.hub->soundDisabled.SetValue(false);
    rig.hub->PlayEnterSound(0.7f);
    ASSERT_EQ(rig.Events("sound").size(), 1u);
    // Accuracy 0.7 on a base of 2. A sound getting through here also shows that the silence above
    // came from the switch and not from a missing player.
    EXPECT_NEAR(rig.Events("sound")[0].fields["pitch"].Number(), 2.7, 1e-3);
}

TEST(ThirdPartyManagerSwitches, HapticsOffDropsEveryHaptic) {
    ServicesRig rig;
    rig.store->SetBool("disabledHaptic", true);
    rig.Boot();
    rig.world.Step();
    rig.hub->TriggerSelection();
    rig.hub->TriggerSuccess();
    rig.hub->TriggerLightImpact();
    rig.hub->TriggerMediumImpact();
    rig.hub->TriggerHeavyImpact();
    rig.hub->TriggerFailure();
    rig.hub->TriggerWarning();
    rig.hub->TriggerDefault();
    EXPECT_TRUE(rig.haptics.Requests().empty());
    rig.hub->hapticDisabled.SetValue(false);
    rig.hub->TriggerMediumImpact();
    // The list holds just the one request, so none of the eight dropped haptics was kept for
    // later.
    EXPECT_EQ(rig.haptics.Requests(), std::vector<HapticKind>{HapticKind::Medium});
}

TEST(ThirdPartyManagerSwitches, HapticStrengthScalesEveryHapticAndNoneAtZero) {
    struct Case {
        int percent;
        std::size_t felt;
        float strength;
        bool traced;  // the request's strength in its trace line
    };
    // At 0 percent no haptic is requested at all, at 50 it is requested and its trace line carries
    // the strength, and at 100 the line leaves the strength out.
    for (const Case c : {Case{0, 0, 0.0f, false}, Case{50, 1, 0.5f, true}, Case{100, 1, 1.0f, false}}) {
        // A fresh rig for each case, with the option set before Boot, so this covers the value
        // found at start-up.
        ServicesRig rig;
        rig.playOptions.hapticStrength.SetValue(c.percent);
        rig.Boot();
        rig.world.Step();
        rig.hub->TriggerHeavyImpact();
        EXPECT_EQ(rig.haptics.Requests().size(), c.felt) << c.percent;
        EXPECT_FLOAT_EQ(rig.haptics.Strength(), c.strength) << c.percent;
        const std::vector<TraceEvent> traced = rig.Events("haptic");
        ASSERT_EQ(traced.size(), c.felt) << c.percent;
        // With no haptic there is no trace line to look into.
        if (c.felt == 0) continue;
        EXPECT_EQ(traced[0].fields.Contains("strength"), c.traced) << c.percent;
        if (c.traced) {
            EXPECT_FLOAT_EQ(static_cast<float>(traced[0].fields["strength"].Number()), c.strength);
        }
    }
    // A change during play holds from the next haptic on.
    ServicesRig rig;
    rig.Boot();
    rig.world.Step();
    rig.playOptions.hapticStrength.SetValue(0);
    rig.hub->TriggerSuccess();
    EXPECT_TRUE(rig.haptics.Requests().empty());
    // Raised again on the same hub; the request dropped at zero does not come back, so one entry
    // is expected.
    rig.playOptions.hapticStrength.SetValue(75);
    rig.hub->TriggerSuccess();
    EXPECT_EQ(rig.haptics.Requests(), std::vector<HapticKind>{HapticKind::Success});
}

TEST(ThirdPartyManagerSwitches, KeptAcrossARestart) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    {
        // The inner block ends this rig before the next one starts, so the switch can only survive
        // through the shared store.
        ServicesRig first(store);
        first.Boot();
        first.world.Step();
        first.hub->soundDisabled.SetValue(true);
    }
    ServicesRig second(store);
    second.Boot();
    second.world.Step();
    second.hub->PlayFlipSound();
    EXPECT_TRUE(second.hub->soundDisabled.Value());
    EXPECT_TRUE(second.Events("sound").empty());
}

class ThirdPartyManagerPacing : public ::testing::Test {
protected:
    // The interval has to be stored before the first frame reads it. The record is cleared last,
    // so that Shows counts from the start of the test proper.
    void Start(int interval) {
        rig.store->SetInt("interstitialInterval", interval);
        rig.Boot();
        rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, true);
        rig.world.Step();
        rig.sdk.ClearCalls();
    }
    int Shows() const { return rig.Count("Show interstitial " + kInterstitialUnit); }

    ServicesRig rig;
};

TEST_F(ThirdPartyManagerPacing, RefusedUntilTheStoredIntervalHasPassed) {
    Start(45);
    // Just short of the 45 seconds; the 0.15 added below brings the total to 45.05, so the limit
    // is pinned from both sides.
    RunFor(rig.world, 44.9);
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 0);
    RunFor(rig.world, 0.15);
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(ThirdPartyManagerPacing, StandsStillWhileTimeStandsStill) {
    Start(2);
    rig.world.GetTime().SetTimeScale(0.0f);
    // Ten seconds' worth of frames, five times the interval, but no game time passes.
    rig.world.Step(600);
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 0);
}

TEST_F(ThirdPartyManagerPacing, AnIntervalOfZeroAsksEveryTime) {
    Start(0);
    rig.hub->TryShowInterstial();
    // Nothing has to happen between two calls when the interval is zero.
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 2);
}

TEST_F(ThirdPartyManagerPacing, WithNoAdReadyTheNextCallAsksAgain) {
    Start(0);
    // Takes back the ready ad that Start put in place.
    rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, false);
    rig.hub->TryShowInterstial();
    rig.world.Step(30);
    rig.hub->TryShowInterstial();
    // Two readiness queries show that both calls got as far as the SDK, so the first fruitless one
    // did not start a new wait.
    EXPECT_EQ(rig.Count("IsReady interstitial " + kInterstitialUnit), 2);
    EXPECT_EQ(Shows(), 0);
}

TEST_F(ThirdPartyManagerPacing, AClosedAdRestartsAFullIntervalReadAtThatMoment) {
    Start(1);
    RunFor(rig.world, 1.1);
    // Changed after the first interval has run out. The restart below must read 5 from the store;
    // had it kept the 1 read at start-up, the show at 4.9 seconds would go through.
    rig.store->SetInt("interstitialInterval", 5);
    rig.hub->OnInterstitialShown();
    RunFor(rig.world, 4.9);
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 0);
    RunFor(rig.world, 0.15);
    rig.hub->TryShowInterstial();
    EXPECT_EQ(Shows(), 1);
}

TEST(ThirdPartyManagerPacingStart, ThirtySecondsUntilTheStartUpReadsTheStore) {
    ServicesRig rig;
    // A stored zero would allow the show at once, so the refusal before the first frame proves
    // that the value has not been read yet.
    rig.store->SetInt("interstitialInterval", 0);
    rig.Boot();
    rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, true);
    rig.hub->TryShowInterstial();  // before the first frame: 30 s left
    EXPECT_EQ(rig.Count("Show interstitial " + kInterstitialUnit), 0);
    rig.world.Step();
    rig.hub->TryShowInterstial();
    EXPECT_EQ(rig.Count("Show interstitial " + kInterstitialUnit), 1);
}

// With the deployment's promise, a zero interval still waits for five minutes of play (kept
// across runs), three attempts and a minute after each interstitial.
TEST(ThirdPartyManagerPromise, KeptOverAZeroIntervalAndAcrossARestart) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    const auto promised = [](ServicesRig& rig) {
        // The deployment settings must be in place before Boot, which sets up the services.
        rig.deployment = DeploymentSettings::Load(std::nullopt, rig.dir.Path(),
                                                  FixedEnvironment({{"PLUNGE_AD_INTERSTITIAL_UNIT", kInterstitialUnit},
                                                                    {"PLUNGE_AD_PROMISE", "on"}}));
        rig.store->SetInt("interstitialInterval", 0);
        rig.Boot();
        rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, true);
        rig.world.Step();
        // Entering the InGame state is what counts as an attempt. Making the full number here
        // leaves play time as the only thing that can hold back the first ad.
        for (int attempt = 0; attempt < AdPromise::kAttemptsPerAd; ++attempt) {
            rig.gameManager->gameStateSubject.OnNext(GameStates::InGame);
        }
    };
    const std::string show = "Show interstitial " + kInterstitialUnit;
    {
        ServicesRig first(store);
        promised(first);
        // 200 seconds of the 300 needed, so the show is refused although the interval is zero and
        // an ad is ready.
        RunFor(first.world, 200.0);
        first.hub->TryShowInterstial();
        EXPECT_EQ(first.Count(show), 0);
        // Pausing is the moment that saves the play time; the second run can only build on what is
        // stored here.
        first.hub->OnApplicationPause(true);
        EXPECT_GE(store->GetInt("playSeconds"), 200);
    }
    ServicesRig second(store);
    promised(second);
    // With the 200 seconds carried over this makes about 299, still short of five minutes. The 1.1
    // seconds added below pass the mark.
    RunFor(second.world, 99.0);
    second.hub->TryShowInterstial();
    EXPECT_EQ(second.Count(show), 0);
    RunFor(second.world, 1.1);
    second.hub->TryShowInterstial();
    EXPECT_EQ(second.Count(show), 1);
    // The attempts are made up again first, so that only the minute between two ads is left to
    // refuse the next show.
    for (int attempt = 0; attempt < AdPromise::kAttemptsPerAd; ++attempt) {
        second.gameManager->gameStateSubject.OnNext(GameStates::InGame);
    }
    RunFor(second.world, 59.0);
    second.hub->TryShowInterstial();
    EXPECT_EQ(second.Count(show), 1) << "a minute between two";
    // Brings the time since the last show to 60.1 seconds, just past the minute.
    RunFor(second.world, 1.1);
    second.hub->TryShowInterstial();
    EXPECT_EQ(second.Count(show), 2);
}

TEST(ThirdPartyManagerEvents, AccessOnceWhenAnalyticsHasStartedNotOnResume) {
    ServicesRig rig;
    rig.Boot();
    EXPECT_TRUE(rig.Logged("Access").empty());
    // The service needs frames to start, so Access is absent straight after Boot and present two
    // frames on.
    rig.world.Step(2);
    ASSERT_EQ(rig.Logged("Access").size(), 1u);
    EXPECT_EQ(rig.Logged("Access")[0], Pairs({{"Group", "default"}}));
    // Resuming activates analytics a second time, which the trace shows, but Access marks a start
    // of the game and stays at one.
    rig.world.Pause();
    rig.world.Resume();
    rig.world.Step(2);
    EXPECT_EQ(rig.Logged("Access").size(), 1u);
    EXPECT_EQ(rig.Events("analytics_activate").size(), 2u);
}

TEST(ThirdPartyManagerEvents, AttributionConnectsAtStartAndOnEveryResume) {
    ServicesRig rig;
    rig.Boot();
    // Boot alone must not connect; the first frame does.
    EXPECT_TRUE(rig.Events("attribution").empty());
    rig.world.Step();
    ASSERT_EQ(rig.Events("attribution").size(), 1u);
    // The first connection from a fresh store is an install, and the one after a resume is an
    // open.
    EXPECT_EQ(rig.Events("attribution")[0].fields["event"].Text(), "install");
    rig.world.Pause();
    EXPECT_EQ(rig.Events("attribution").size(), 1u);
    rig.world.Resume();
    ASSERT_EQ(rig.Events("attribution").size(), 2u);
    EXPECT_EQ(rig.Events("attribution")[1].fields["event"].Text(), "open");
}

TEST(ThirdPartyManagerEvents, EveryEventButCpCarriesTheGroupFirst) {
    ServicesRig rig;
    rig.store->SetString("userKey", "B");
    rig.Boot();
    rig.hub->FBGameTryLog(4);
    rig.hub->FBClearStageLog(4);
    // Logging raises the stored counter itself, so both ad events carry 1 on an empty store.
    rig.hub->FBShowInterstitialLog(7);
    rig.hub->FBShowRvSkipLog(12);
    rig.hub->FBCpClickLog("tower");
    EXPECT_EQ(rig.Logged("GameTry")[0], Pairs({{"Group", "B"}, {"Stage", "4"}}));
    EXPECT_EQ(rig.Logged("ClearStage")[0], Pairs({{"Group", "B"}, {"Stage", "4"}}));
    EXPECT_EQ(rig.Logged("IS")[0], Pairs({{"Group", "B"}, {"IsCount", "1"}, {"Stage", "7"}}));
    EXPECT_EQ(rig.Logged("RV")[0], Pairs({{"Group", "B"}, {"RvCount", "1"}, {"Stage", "12"}}));
    // Compared whole, so a group parameter added to this event would fail the test.
    EXPECT_EQ(rig.Logged("CP")[0], Pairs({{"CpGame", "tower"}}));
}

TEST(ThirdPartyManagerEvents, AdCountersCountOnAcrossRestarts) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    {
        ServicesRig first(store);
        first.Boot();
        // Called twice with no frame between; each call must raise the stored count.
        first.hub->OnInterstitialShown();
        first.hub->OnInterstitialShown();
    }
    ServicesRig second(store);
    second.Boot();
    // Set after Boot, to show that the stage in the event is read when it is logged.
    second.store->SetInt("currentStage", 5);
    second.hub->OnInterstitialShown();
    ASSERT_EQ(second.Logged("IS").size(), 1u);
    // Two ads from the first run plus this one make 3, while the list of logged events starts
    // afresh with each rig.
    EXPECT_EQ(second.Logged("IS")[0], Pairs({{"Group", "default"}, {"IsCount", "3"}, {"Stage", "5"}}));
    EXPECT_EQ(store->GetInt("isShowCount"), 3);
    // Interstitials leave the rewarded counter alone; its missing key reads as 0.
    EXPECT_EQ(store->GetInt("rvShowCount"), 0);
}

TEST(ThirdPartyManagerOther, SocialAddressGoesToTheOpenerAndRateUsDoesNothing) {
    ServicesRig rig;
    rig.Boot();
    rig.hub->OpenSocialURL("https://example.org/plunge");
    rig.hub->ShowRateUs();
    // One event for two calls: the rating request opens no address.
    ASSERT_EQ(rig.Events("open_url").size(), 1u);
    EXPECT_EQ(rig.Events("open_url")[0].fields["url"].Text(), "https://example.org/plunge");
}

}  // namespace
}  // namespace plunge::test
