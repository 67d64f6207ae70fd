/*
 * Plays short stretches of the whole game and checks what the lobby and an attempt ask of the ad
 * SDK and the analytics service. Tests store the stage and the ad interval before booting where
 * they need them, then drive the game through its state subjects or simulated input. Ad requests
 * are read from the fake SDK's call record, which is cleared just before the step under test so
 * that start-up calls do not count.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "services/MaxMediation.h"
#include "services/ThirdPartyManager.h"
#include "stages/StageManager.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// These must match the SDK's call record letter for letter, since the tests compare whole strings.
const std::string kLoadInterstitial = "Load interstitial " + kInterstitialUnit;
const std::string kLoadRewarded = "Load rewarded " + kRewardedUnit;
const std::string kCreateBanner = "CreateBanner " + kBannerUnit + " bottom-center";
const std::string kShowBanner = "ShowBanner " + kBannerUnit;

struct PreloadCase {
    const char* name;
    int stage;
    std::vector<std::string> calls;
};

class HubLobbyPreload : public ::testing::TestWithParam<PreloadCase> {};

TEST_P(HubLobbyPreload, AsksForWhatTheStageIndexCalls) {
    GameRig rig;
    rig.store->SetInt("currentStage", GetParam().stage);
    rig.Boot();
    rig.sdk.ClearCalls();
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    EXPECT_EQ(rig.sdk.Calls(), GetParam().calls);
}

// Stage 0 asks for the interstitial alone, stage 1 adds the rewarded ad and stage 2 the banner;
// stage 20 shows that nothing further is added later.
INSTANTIATE_TEST_SUITE_P(Stages, HubLobbyPreload,
    ::testing::Values(PreloadCase{"Stage0", 0, {kLoadInterstitial}},
        PreloadCase{"Stage1", 1, {kLoadInterstitial, kLoadRewarded}},
        PreloadCase{"Stage2", 2, {kLoadInterstitial, kLoadRewarded, kCreateBanner, kShowBanner}},
        PreloadCase{"Stage20", 20, {kLoadInterstitial, kLoadRewarded, kCreateBanner, kShowBanner}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HubLobby, RepeatsItsAsksUntilTheSdkIsReadyThenAsksNothingMore) {
    GameRig rig;
    rig.store->SetInt("currentStage", 2);
    rig.Boot();
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    // With the SDK not ready, each of the two lobby entries asks again.
    EXPECT_EQ(rig.Count(kLoadInterstitial), 2);
    EXPECT_EQ(rig.Count(kShowBanner), 2);
    rig.sdk.CompleteInitialization();
    // Drops whatever completing the start-up asked for, leaving only the third lobby entry to be
    // judged.
    rig.sdk.ClearCalls();
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    EXPECT_TRUE(rig.sdk.Calls().empty());
}

TEST(HubLobby, SkippingTheLastStageStoresOnePastItAndTheLobbyShowsTheFirst) {
    GameRig rig;
    rig.Boot();
    // Taken from the loaded stages, so the test holds when stages are added.
    const int last = rig.Scene().stageManager->StageCount() - 1;
    rig.store->SetInt("currentStage", last);
    rig.EnterLobby();
    rig.Scene().hub->OnRewardVideoShown();
    // The third parameter is the stage, after the group and the count; it is the skipped stage,
    // not the one that follows.
    EXPECT_EQ(rig.Logged("RV")[0][2].second, std::to_string(last));
    EXPECT_EQ(rig.Events("stage").back().fields["key"].Integer(), 0);
    EXPECT_EQ(rig.Game().CurrentStage(), 0);
}

TEST(HubLobby, ARewardedAdRestartsTheInterstitialCountdown) {
    GameRig rig;
    rig.store->SetInt("currentStage", 4);
    rig.store->SetInt("interstitialInterval", 10);
    rig.Boot();
    rig.EnterLobby();
    rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, true);
    rig.world.Step(600);  // the first interval has run out
    rig.Scene().hub->OnRewardVideoShown();
    // One second at 60 frames a second, far short of the 10 second interval. The ad is ready and
    // the first interval is over, so only a restarted countdown can refuse the show.
    rig.world.Step(60);
    rig.sdk.ClearCalls();
    rig.Scene().hub->TryShowInterstial();
    EXPECT_EQ(rig.Count("Show interstitial " + kInterstitialUnit), 0);
}

TEST(HubInGame, AnAttemptLogsGameTryAndAClearLogsClearStageBeforeTheIndexMoves) {
    GameRig rig;
    rig.store->SetInt("currentStage", 6);
    rig.Boot();
    rig.EnterLobby();
    rig.Down();
    ASSERT_EQ(rig.Logged("GameTry").size(), 1u);
    EXPECT_EQ(rig.Logged("GameTry")[0][1].second, "6");
    rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Success);
    ASSERT_EQ(rig.Logged("ClearStage").size(), 1u);
    // The log names stage 6 although the current stage is 7 afterwards, so logging has to come
    // before the index moves.
    EXPECT_EQ(rig.Logged("ClearStage")[0][1].second, "6");
    EXPECT_EQ(rig.Game().CurrentStage(), 7);
}

}  // namespace
}  // namespace plunge::test
