#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/input/ElementLocator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "stages/StageManager.h"
#include "ui/ingame/GameLoadingUIBuilder.h"
#include "ui/ingame/InGameUI.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr int kCrouchFrames = 8;

// The whole game: loading, lobby, a crouch and a launch, with the in-game layer and the camera.
class AttemptFlow : public ::testing::Test {
protected:
    // The lobby of stage `stage`, then a crouch and a release on the field.
    void Launch(int stage) {
        rig.Boot();
        rig.Game().SetCurrentStage(stage);
        rig.EnterLobby();
        rig.Down();
        rig.world.Step(kCrouchFrames);
        rig.Up();
    }
    bool RetryShown() const { return rig.world.Elements()->ShownElementCenter("ingame.retry").has_value(); }
    std::vector<std::string> CameraModes() const {
        std::vector<std::string> modes;
        for (const TraceEvent& event : rig.Events("camera")) modes.push_back(event.fields["mode"].Text());
        return modes;
    }
    // Game time of the last push of `state` on the game-state stream.
    double LastGameState(const char* state) const {
        double at = -1.0;
        for (const TraceEvent& event : rig.Events("game_state")) {
            if (event.fields["value"] == TraceValue(state)) at = event.t;
        }
        return at;
    }

    test::GameRig rig;
};

TEST_F(AttemptFlow, TheCameraFramesTheLobbyTheLaunchTheFlightAndTheEnd) {
    Launch(1);
    rig.world.Step(10);
    EXPECT_EQ(CameraModes(), (std::vector<std::string>{"lobby", "launch", "flight"}));
    rig.world.Step(15 * 60);  // every attempt ends within 15 s of the jump
    EXPECT_EQ(CameraModes(), (std::vector<std::string>{"lobby", "launch", "flight", "end"}));
}

TEST_F(AttemptFlow, TheRetryButtonShowsFromTheJumpAndTakesTheGameToTheLobbyOnePointThreeSecondsLater) {
    Launch(1);
    ASSERT_TRUE(RetryShown());
    const double pressedAt = rig.world.GetTime().UnscaledSeconds();
    rig.Scene().inGameUI->OnClickRetry();
    rig.world.Step(75);  // 1.25 s
    EXPECT_LT(LastGameState("Lobby"), pressedAt);
    rig.world.Step(6);
    const double lobbyAt = LastGameState("Lobby");
    EXPECT_NEAR(lobbyAt - pressedAt, 1.3, 1.5 / 60.0);
    EXPECT_EQ(CameraModes().back(), "lobby");
    EXPECT_FALSE(RetryShown());
}

// A stage opened from the designer control during a retry's cover, and a second retry pressed
// before that cover has cleared: the first cover's end must not switch off the second.
TEST_F(AttemptFlow, ARetryPressedWhileAnEarlierCoverClearsStillReachesTheLobby) {
    Launch(1);
    rig.Scene().inGameUI->OnClickRetry();
    rig.world.Step(6);
    rig.world.GetContainer().Resolve<StageManager>().CustomStage().SetValue(2);
    rig.world.Step(96);  // the first cover has pushed its lobby (1.3 s) and the start is ready again
    rig.Down();
    rig.world.Step(kCrouchFrames);
    rig.Up();
    rig.world.Step(2);
    ASSERT_TRUE(RetryShown());
    const double pressedAt = rig.world.GetTime().UnscaledSeconds();
    rig.Scene().inGameUI->OnClickRetry();
    rig.world.Step(90);
    EXPECT_NEAR(LastGameState("Lobby") - pressedAt, 1.3, 1.5 / 60.0);
}

TEST_F(AttemptFlow, OnTheFirstStageTheRetryButtonNeverShows) {
    Launch(0);
    EXPECT_FALSE(RetryShown());
    rig.world.Step(60);
    EXPECT_FALSE(RetryShown());
}

// A clearing dive found by the solver: frames of the crouch, to the second touch, of the tuck.
struct ClearingDive {
    int stage;
    int crouchFrames;
    int toTuckFrames;
    int tuckFrames;
};

class RetryAtTheResult : public AttemptFlow, public ::testing::WithParamInterface<ClearingDive> {
protected:
    // The dive, played until its result (at most 15 s).
    void Dive(const ClearingDive& dive) {
        rig.Boot();
        rig.Game().SetCurrentStage(dive.stage);
        rig.EnterLobby();
        rig.Down();
        rig.world.Step(dive.crouchFrames - 1);
        rig.Up();
        rig.world.Step(dive.toTuckFrames - 1);
        if (dive.tuckFrames > 0) {
            rig.Down();
            rig.world.Step(dive.tuckFrames - 1);
            rig.Up();
        }
        for (int frame = 0; frame < 15 * 60 && rig.Game().SubGameState() == SubGameStates::InGame_Play; ++frame) {
            rig.world.Step();
        }
    }
    // The result stands: a press of the hidden button changes nothing.
    void ExpectTheResultStands(SubGameStates result) {
        EXPECT_EQ(rig.Game().SubGameState(), result);
        EXPECT_FALSE(RetryShown());
        rig.Scene().inGameUI->OnClickRetry();
        rig.world.Step(120);
        EXPECT_EQ(rig.Game().SubGameState(), result);
        for (const TraceEvent& event : rig.Events("sub_state")) EXPECT_NE(event.fields["value"].Text(), "InGame_Retry");
    }
};

TEST_P(RetryAtTheResult, TheButtonHidesAtASuccessAndItsPressChangesNothing) {
    Dive(GetParam());
    ExpectTheResultStands(SubGameStates::InGame_Success);
}

TEST_P(RetryAtTheResult, TheButtonHidesAtAFailAndItsPressChangesNothing) {
    Dive({GetParam().stage, 12, 600, 0});  // a weak jump that never tucks
    ExpectTheResultStands(SubGameStates::InGame_Fail);
}

// The last stage, whose success wraps the stored index to 0, and one in the middle.
INSTANTIATE_TEST_SUITE_P(Show, RetryAtTheResult, ::testing::Values(ClearingDive{59, 24, 15, 130}, ClearingDive{17, 33, 15, 101}),
    [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(AttemptFlow, TheLoadingScreenOpensTheGameAndEntersTheLobbyAfterItsLoadingTime) {
    rig.world.GetScreen().SetSize(1920, 1080);
    rig.world.GetApplication().SetTargetFrameRate(30);
    Canvas& canvas = UiFactory::CreateCanvas(rig.world.GetScene(), "Loading");
    GameLoadingUIBuilder::Build(canvas, 2.5f);
    rig.Boot();
    EXPECT_EQ(rig.world.GetScreen().Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(rig.world.GetApplication().TargetFrameRate(), 60);
    ASSERT_EQ(rig.Events("game_state").size(), 1u);
    EXPECT_EQ(rig.Events("game_state").front().fields["value"].Text(), "GameLoading");
    EXPECT_TRUE(rig.world.Elements()->ShownElementCenter("loading.logo").has_value());
    const double openedAt = rig.Events("game_state").front().t;
    rig.world.Step(160);
    const double lobbyAt = LastGameState("Lobby");
    EXPECT_NEAR(lobbyAt - openedAt, 2.5, 1.5 / 60.0);
    EXPECT_FALSE(rig.world.Elements()->ShownElementCenter("loading.logo").has_value());
}

}  // namespace
}  // namespace plunge
