/*
 * Plays attempts to a chosen ending and checks what the result screen does next: its delays, the
 * pop of its panel, the fanfare, and where each button leads. The fixture begins an attempt with a
 * touch, pushes the ending on the sub-state subject and notes the time, and later timings are
 * measured from that moment. Panels are followed through the ui trace and the scene's transforms,
 * ads through the fake SDK's recorded calls, and replay requests through the director's.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "ui/screens/ResultUI.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// The last shown state of an element, or nullopt if it never changed.
std::optional<bool> Shown(const GameRig& rig, const std::string& element) {
    // Starting empty keeps an element that was never reported apart from one that was reported
    // hidden, which the tests for panels that must not appear rely on.
    std::optional<bool> shown;
    for (const TraceEvent& event : rig.Events("ui")) {
        if (event.fields["element"] == TraceValue(element)) shown = event.fields["shown"].Bool();
    }
    return shown;
}

class ResultUITest : public ::testing::Test {
protected:
    // An attempt on `stage` begun by a touch, so the sub-state is InGame_Play.
    void StartAttempt(int stage) {
        // The store is filled before Boot so that the game starts with these values in place.
        rig.store->SetInt("currentStage", stage);
        rig.store->SetInt("interstitialInterval", 0);
        rig.Boot();
        rig.EnterLobby();
        // The finger is not lifted, so a test that taps a button afterwards has to use another
        // finger.
        rig.Down();
        ASSERT_EQ(rig.Game().SubGameState(), SubGameStates::InGame_Play);
    }
    void End(SubGameStates state) {
        rig.Game().subGameStateSubject.OnNext(state);
        // Taken right after the ending is pushed and before any further step, so it is the zero
        // point for the times in WatchPop.
        endedAt = rig.world.GetTime().Seconds();
    }

    // Three frames either way: a timer fires in a frame's routine step and its tween first
    // moves in the next frame.
    static constexpr double kFrames = 3.0 / 60.0;
    // What WatchPop measured; a time left at zero means that the moment was not seen.
    struct Pop {
        float peak = 0.0f;
        double peakAt = 0.0;    // seconds since the attempt ended
        double settledAt = 0.0;  // back at 1
    };
    // Frame by frame for a second: the panel's largest scale and when it settles.
    Pop WatchPop(const char* element) {
        Pop pop;
        for (int frame = 0; frame < 60; ++frame) {
            rig.world.Step();
            const float scale = PanelScale(element);
            const double at = rig.world.GetTime().Seconds() - endedAt;
            // The strict comparison keeps the first frame that reached the peak, even if the scale
            // holds there.
            if (scale > pop.peak) {
                pop.peak = scale;
                pop.peakAt = at;
            }
            // Settling counts only after the scale has passed 1, otherwise a panel resting at 1
            // before its pop would be taken as settled. The zero check keeps the first such frame.
            if (pop.settledAt == 0.0 && pop.peak > 1.0f && scale == 1.0f) pop.settledAt = at;
        }
        return pop;
    }
    float PanelScale(const char* element) {
        for (RectTransform* rect : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<RectTransform>(true)) {
            if (auto* name = rect->GetGameObject().GetComponent<UiName>(); name && name->Element() == element) {
                return rect->GetTransform().LocalScale().x;
            }
        }
        // No element has this name. The value lies below the starting peak of 0, so WatchPop then
        // reports no pop at all.
        return -1.0f;
    }
    bool FanfareOn() {
        for (const auto& child : rig.Scene().resultUI->GetGameObject().Children()) {
            // Asks for the state in the hierarchy, so a fanfare under a hidden screen counts as
            // off.
            if (child->name == "Fanfare") return child->ActiveInHierarchy();
        }
        return false;
    }

    GameRig rig;
    double endedAt = 0.0;
};

TEST_F(ResultUITest, SuccessFanfareThenThePanelPopsUpToOnePointThree) {
    StartAttempt(3);
    End(SubGameStates::InGame_Success);
    // 29 frames are 0.483 s, just short of the fanfare's half second.
    rig.world.Step(29);
    EXPECT_FALSE(FanfareOn());
    rig.world.Step(2);  // 0.5 s
    EXPECT_TRUE(FanfareOn());
    rig.world.Step(88);  // 1.98 s
    // Compared with true by inequality, so both "never reported" and "reported hidden" pass.
    EXPECT_NE(Shown(rig, "result.success"), true);
    rig.world.Step(2);  // 2.0 s
    EXPECT_EQ(Shown(rig, "result.success"), true);
    // 121 frames, or 2.017 s, have gone by, so the one second watched reaches 3.017 s and covers
    // both the peak at 2.3 s and the settling at 2.6 s.
    const Pop pop = WatchPop("result.success");
    EXPECT_NEAR(pop.peak, 1.3f, 0.005f);
    EXPECT_NEAR(pop.peakAt, 2.3, kFrames);
    EXPECT_NEAR(pop.settledAt, 2.6, kFrames);
    EXPECT_FALSE(Shown(rig, "result.fail").has_value());
}

TEST_F(ResultUITest, FailPanelAfterOneSecondWithoutFanfare) {
    StartAttempt(3);
    End(SubGameStates::InGame_Fail);
    // 58 frames are 0.967 s; the two that follow bring the panel's delay of one second.
    rig.world.Step(58);
    EXPECT_NE(Shown(rig, "result.fail"), true);
    rig.world.Step(2);  // 1.0 s
    EXPECT_EQ(Shown(rig, "result.fail"), true);
    const Pop pop = WatchPop("result.fail");
    EXPECT_NEAR(pop.peak, 1.1f, 0.005f);
    EXPECT_NEAR(pop.peakAt, 1.3, kFrames);
    EXPECT_NEAR(pop.settledAt, 1.6, kFrames);
    EXPECT_FALSE(FanfareOn());
}

TEST_F(ResultUITest, ARetryFromTheAirNeverShowsIt) {
    StartAttempt(3);
    End(SubGameStates::InGame_Retry);
    // Three seconds, longer than both the fail panel's delay of 1 s and the success panel's of 2
    // s.
    rig.world.Step(180);
    EXPECT_FALSE(rig.Scene().resultUI->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(rig, "result.fail").has_value());
    EXPECT_FALSE(Shown(rig, "result.success").has_value());
}

TEST_F(ResultUITest, HiddenBeforeItsDelayTheAttemptsPanelNeverShows) {
    StartAttempt(3);
    End(SubGameStates::InGame_Fail);
    // Half a second in, the panel's timer is still running when the lobby opens. The 120 frames
    // after that carry the clock to 2.5 s, well past the moment the panel would have come up.
    rig.world.Step(30);
    rig.Game().gameStateSubject.OnNext(GameStates::Lobby);
    rig.world.Step(120);
    EXPECT_FALSE(Shown(rig, "result.fail").has_value());
}

// One press of Next or Retry: the stage played, how the attempt ended, and whether an interstitial
// is expected.
struct ButtonCase {
    const char* name;
    int stage;
    SubGameStates end;
    bool asks;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one ResultUITest already has.
class ResultUIButtons : public ResultUITest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultUIButtons, NextAndRetryAskForAnInterstitialFromStageTwoThenOpenTheLobby) {
    const ButtonCase& c = GetParam();
    StartAttempt(c.stage);
    rig.sdk.SetReady(AdFormat::Interstitial, kInterstitialUnit, true);
    End(c.end);
    // 2.5 s, enough for either panel to be up.
    rig.world.Step(150);
    // Read after the ending because a success has already moved the index on, for example from 1
    // to 2. The button itself must not move it again.
    const int shownIndex = rig.Game().CurrentStage();
    // Cleared just before the press, so the count below sees only the ads that the press asked
    // for.
    rig.sdk.ClearCalls();
    if (c.end == SubGameStates::InGame_Success) {
        rig.Scene().resultUI->OnClickNext();
    } else {
        rig.Scene().resultUI->OnClickRetry();
    }
    // The lobby answers at once, so the screen is gone before the handler returns.
    EXPECT_FALSE(rig.Scene().resultUI->GetGameObject().ActiveSelf());
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_EQ(rig.Count("Show interstitial " + kInterstitialUnit), c.asks ? 1 : 0);
    EXPECT_EQ(rig.Game().CurrentStage(), shownIndex);
}

INSTANTIATE_TEST_SUITE_P(Stages, ResultUIButtons,
    ::testing::Values(ButtonCase{"RetryOnStage0", 0, SubGameStates::InGame_Fail, false},
        ButtonCase{"RetryOnStage1", 1, SubGameStates::InGame_Fail, false},
        ButtonCase{"RetryOnStage2", 2, SubGameStates::InGame_Fail, true},
        // After a success the index has moved on: from 1 to 2 asks, from 0 to 1 does not.
        ButtonCase{"NextFromStage0", 0, SubGameStates::InGame_Success, false},
        ButtonCase{"NextFromStage1", 1, SubGameStates::InGame_Success, true},
        ButtonCase{"NextFromStage5", 5, SubGameStates::InGame_Success, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultUITest, TheButtonsAreTappableByName) {
    StartAttempt(3);
    End(SubGameStates::InGame_Fail);
    // 1.67 s, after the pop has settled at 1.6 s, so the button's centre is taken from a panel at
    // rest.
    rig.world.Step(100);
    const auto retry = rig.ui.ShownElementCenter("result.retry");
    ASSERT_TRUE(retry.has_value());
    ASSERT_TRUE(rig.ui.ShownElementCenter("result.skip").has_value());
    // Another finger: the one that started the attempt is still down.
    rig.Down(*retry, 1);
    rig.Up(*retry, 1);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_EQ(rig.Game().CurrentStage(), 3);
}

TEST_F(ResultUITest, SkipWithNoRewardedAdLeavesThePlayerOnTheScreen) {
    StartAttempt(3);
    End(SubGameStates::InGame_Fail);
    rig.world.Step(100);
    // No rewarded ad was made ready, so the press must change neither the state nor the stage.
    rig.Scene().resultUI->OnClickSkip();
    rig.world.Step(10);
    EXPECT_TRUE(rig.Scene().resultUI->GetGameObject().ActiveSelf());
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
    EXPECT_EQ(rig.Game().CurrentStage(), 3);
}

TEST_F(ResultUITest, SkipShowsARewardedAdWhoseCloseSkipsTheStage) {
    StartAttempt(3);
    rig.sdk.CompleteInitialization();
    rig.sdk.SetReady(AdFormat::Rewarded, kRewardedUnit, true);
    End(SubGameStates::InGame_Fail);
    rig.world.Step(100);
    rig.Scene().resultUI->OnClickSkip();
    EXPECT_EQ(rig.Count("Show rewarded " + kRewardedUnit), 1);
    // Cleared so that the first call recorded from here on is the one made when the ad closes:
    // loading the next ad.
    rig.sdk.ClearCalls();
    // Closed before the reward: the skip holds all the same.
    rig.sdk.FireHidden(AdFormat::Rewarded, kRewardedUnit);
    EXPECT_EQ(rig.sdk.Calls().front(), "Load rewarded " + kRewardedUnit);
    EXPECT_EQ(rig.Game().CurrentStage(), 4);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_FALSE(rig.Scene().resultUI->GetGameObject().ActiveSelf());
    ASSERT_EQ(rig.Logged("RV").size(), 1u);
    // The log entry carries the stage that was skipped, 3, while the stage event below carries the
    // one moved to, 4.
    EXPECT_EQ(rig.Logged("RV")[0][2].second, "3");
    EXPECT_EQ(rig.Events("stage").back().fields["key"].Integer(), 4);
}

// Replay and Share on either panel ask the app for the last dive and leave the result as it is;
// with no dive recorded they ask nothing.
TEST_F(ResultUITest, ReplayAndShareOnEitherPanelAskForTheLastDiveAndTheScreenStays) {
    // Each button with the name of the director call it must make.
    const std::pair<const char*, const char*> buttons[] = {{"result.replay", "PlayLastDive"}, {"result.share", "ShareLastDive"}};
    for (const auto& [element, call] : buttons) {
        for (const SubGameStates end : {SubGameStates::InGame_Success, SubGameStates::InGame_Fail}) {
            SCOPED_TRACE(element);
            // A new rig for each pairing keeps the director's calls and the trace events of one
            // round out of the next; the fixture's own rig is not booted here.
            GameRig fresh;
            fresh.store->SetInt("currentStage", 3);
            fresh.Boot();
            fresh.EnterLobby();
            fresh.Down();
            fresh.Game().subGameStateSubject.OnNext(end);
            fresh.world.Step(150);
            const auto button = fresh.ui.ShownElementCenter(element);
            ASSERT_TRUE(button.has_value());
            // Another finger: the one that started the attempt is still down.
            const auto tap = [&] {
                fresh.Down(*button, 1);
                fresh.Up(*button, 1);
            };
            // The first tap finds no dive and the second finds one, so the single call and the
            // single event checked below both belong to the second tap.
            fresh.director.SetHasLastDive(false);
            tap();
            EXPECT_TRUE(fresh.director.Calls().empty());
            fresh.director.SetHasLastDive(true);
            tap();
            ASSERT_EQ(fresh.director.Calls().size(), 1u);
            EXPECT_EQ(fresh.director.Calls()[0].name, call);
            EXPECT_EQ(fresh.Events("replay_call").size(), 1u);
            EXPECT_TRUE(fresh.Scene().resultUI->GetGameObject().ActiveSelf());
            // The attempt's ending is still in place, so asking for a replay has not moved the
            // game on.
            EXPECT_EQ(fresh.Game().SubGameState(), end);
        }
    }
}

}  // namespace
}  // namespace plunge::test
