/*
 * Plays the "Show me" offer and the release hint through the whole game: fails on a stage, the
 * lobby that follows, the button, and the mark on the gauge in the next attempt. Fails come in two
 * kinds, pushed straight on the state subjects where only their number matters, or dived with
 * timed touches where the release must be measured. Each helper ends back in the lobby, because
 * that is where the offer and the hint are decided.
 */
#include "support/Bounded.h"
#include "support/GameRig.h"

#include "app/GameAssets.h"
#include "core/GameManager.h"
#include "core/HeadlessReplayDirector.h"
#include "engine/ui/Text.h"
#include "ui/ingame/InGameUI.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/ReleaseHint.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// Stage 3 clears with a crouch of 29 to 38 frames (assets/clears.json); stage 31 with one of 37
// to 42 and a roll of 77 to 82, both ends of each window known.
constexpr int kStage = 3;

class ShowMe : public testing::Test {
protected:
    void Start(int stage) {
        rig.store->SetInt("currentStage", stage);
        rig.Boot();
        rig.EnterLobby();
    }

    // An attempt the game ends as failed, without fingers; then the lobby again.
    void FailWithoutFingers() {
        // No touch takes part, so no release is measured and the lobby has no hint to give.
        rig.Game().gameStateSubject.OnNext(GameStates::InGame);
        rig.Game().subGameStateSubject.OnNext(SubGameStates::InGame_Fail);
        rig.EnterLobby();
    }

    // A dive from the lobby: the crouch, then (rollAt > 0) a roll `rollAt` frames after the jump
    // lasting `rollFor`; played to its verdict, then the lobby again.
    void Dive(int crouch, int rollAt = 0, int rollFor = 0) {
        rig.Down();
        // Each wait is one step shorter than the length asked for: a crouch of 55 is 54 steps
        // between Down and Up, and the roll's two lengths are cut the same way.
        rig.world.Step(crouch - 1);
        rig.Up();
        if (rollAt > 0) {
            rig.world.Step(rollAt - 1);
            rig.Down();
            rig.world.Step(rollFor - 1);
            rig.Up();
        }
        // At most 720 steps, 12 s of play, so a dive that never gets a verdict fails the test
        // instead of hanging it.
        ASSERT_TRUE(StepUntil([this] { return rig.Game().SubGameState() != SubGameStates::InGame_Play; },
                              [this] { rig.world.Step(); }, 60 * 12));
        // A dive that cleared by accident would restart the count of fails, so it ends the helper
        // here.
        ASSERT_EQ(rig.Game().SubGameState(), SubGameStates::InGame_Fail);
        rig.EnterLobby();
    }

    GameObject& Lobby(const char* path) { return rig.Scene().lobbyUI->GetTransform().Find(path)->GetGameObject(); }
    bool ShowMeOffered() { return Lobby("SHOW ME").ActiveInHierarchy(); }
    std::string Hint() {
        // A hidden line counts as no hint, whatever text its label still holds.
        if (!Lobby("Hint").ActiveInHierarchy()) return "";
        return Lobby("Hint/Label").GetComponent<Text>()->GetText();
    }

    GameRig rig;
    // Declared after rig because members are initialised in order and this one refers into it.
    const HeadlessReplayDirector& director = rig.director;
};

TEST_F(ShowMe, OfferedAfterTheThirdFailInARowAndPlaysTheClearingDive) {
    Start(kStage);
    EXPECT_FALSE(ShowMeOffered());
    FailWithoutFingers();
    FailWithoutFingers();
    EXPECT_FALSE(ShowMeOffered());
    FailWithoutFingers();
    ASSERT_TRUE(ShowMeOffered());
    EXPECT_EQ(Hint(), "") << "no release was timed";
    ASSERT_TRUE(rig.Tap("lobby.showme"));
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby) << "the button is no start";
    // The offer is still up after the first press, so the dive can be asked for again; each press
    // makes its own call.
    ASSERT_TRUE(rig.Tap("lobby.showme"));
    EXPECT_EQ(director.Calls(), (std::vector<HeadlessReplayDirector::Call>{{"ShowClearingDive", kStage}, {"ShowClearingDive", kStage}}));
    // Had the button not been pressed, the offer would be gone after this fail, as the next test
    // shows.
    FailWithoutFingers();
    EXPECT_TRUE(ShowMeOffered()) << "asked for: it stays on this stage";
}

TEST_F(ShowMe, NotTakenItIsNotOfferedAgainOnThatStage) {
    Start(kStage);
    for (int i = 0; i < 3; ++i) FailWithoutFingers();
    ASSERT_TRUE(ShowMeOffered());
    // Three more fails would be enough for a new offer, but this stage has already used up its
    // one.
    for (int i = 0; i < 3; ++i) FailWithoutFingers();
    EXPECT_FALSE(ShowMeOffered());
}

TEST_F(ShowMe, AStageChangeStartsTheCountAgain) {
    Start(kStage);
    FailWithoutFingers();
    FailWithoutFingers();
    // One stage on and one back: the game is on the same stage again, but the two fails before no
    // longer count, so the next is the first.
    rig.Scene().lobbyUI->OnClickNextBtn(1);
    rig.Scene().lobbyUI->OnClickNextBtn(-1);
    rig.EnterLobby();
    FailWithoutFingers();
    EXPECT_FALSE(ShowMeOffered());
}

TEST_F(ShowMe, NeverInTheTutorial) {
    Start(0);
    // One fail more than the offer takes on other stages.
    for (int i = 0; i < 4; ++i) FailWithoutFingers();
    EXPECT_FALSE(ShowMeOffered());
    EXPECT_FALSE(rig.Tap("lobby.showme"));
    EXPECT_TRUE(director.Calls().empty());
}

// The last four fields are the touches handed to Dive and the line the lobby must then show.
struct HintCase {
    const char* name;
    int stage;
    int crouch;
    int rollAt;
    int rollFor;
    const char* hint;
};

class ShowMeHint : public ShowMe, public testing::WithParamInterface<HintCase> {};

// Three real dives that miss the same way: the lobby's line says which way the last one missed.
TEST_P(ShowMeHint, SaysWhichWayTheLastReleaseMissed) {
    const HintCase& c = GetParam();
    Start(c.stage);
    // The wrapper stops the test if a dive did not end as a fail; without three in a row there
    // would be no offer to look at.
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Dive(c.crouch, c.rollAt, c.rollFor));
    ASSERT_TRUE(ShowMeOffered());
    EXPECT_EQ(Hint(), c.hint);
}

// On stage 3, 55 frames overshoot the crouch window of 29 to 38 and 15 fall short. On stage 31 the
// crouch of 39 lies inside 37 to 42, so the roll decides: 86 is past 82 and 60 is under 77.
INSTANTIATE_TEST_SUITE_P(
    Dives, ShowMeHint,
    testing::Values(HintCase{"HeldTooLong", kStage, 55, 15, 59, ReleaseHint::kReleaseEarlier},
                    HintCase{"LetGoTooSoon", kStage, 15, 15, 59, ReleaseHint::kReleaseLater},
                    HintCase{"TuckedTooLong", 31, 39, 15, 86, ReleaseHint::kStraightenEarlier},
                    HintCase{"StraightenedTooSoon", 31, 39, 15, 60, ReleaseHint::kStraightenLater}),
    [](const auto& info) { return std::string(info.param.name); });

// Turn about z in degrees, -180 p for a power p.
float ZDegrees(const Transform& transform) { return glm::degrees(glm::eulerAngles(transform.LocalRotation()).z); }

TEST_F(ShowMe, OnceAskedTheGaugeMarksTheReleaseThatClears) {
    Start(kStage);
    // The needle is looked up once and kept, as the same object is checked before and after the
    // request.
    Transform& mark = *rig.Scene().inGameUI->GetTransform().Find("Gauge/ClearNeedle");
    rig.Down();
    EXPECT_TRUE(rig.Scene().inGameUI->GetTransform().Find("Gauge")->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(mark.GetGameObject().ActiveSelf()) << "not before the player asked";
    rig.Up();
    // This dive is the first of the three fails needed; the two without fingers below complete the
    // row.
    ASSERT_TRUE(StepUntil([this] { return rig.Game().SubGameState() != SubGameStates::InGame_Play; },
                          [this] { rig.world.Step(); }, 60 * 12));
    rig.EnterLobby();
    FailWithoutFingers();
    FailWithoutFingers();
    // The request is what turns the mark on, and it shows from the next touch that starts an
    // attempt.
    ASSERT_TRUE(rig.Tap("lobby.showme"));
    rig.Down();
    ASSERT_TRUE(mark.GetGameObject().ActiveInHierarchy());
    const ClearingScript& script = *rig.Assets().clears.scripts.Find(kStage);
    EXPECT_NEAR(ZDegrees(mark), -180.0f * script.MiddlePower(), 1e-3f);
    // With a window of 29 to 38 the middle is 33.5 frames, a power of 33.5 / 60 = 0.558, which
    // puts the needle at about -100.5 degrees.
    EXPECT_NEAR(script.MiddlePower(), (script.crouch.low + script.crouch.high) / 2.0f / 60.0f, 1e-4f)
        << "the middle of the crouch window, as a bend: a full one takes a second";
}

}  // namespace
}  // namespace plunge::test
