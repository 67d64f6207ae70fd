/*
 * Taps through the lobby's settings panel in a full game rig and checks the store, the switches
 * and the recorded events. Open stores a stage, boots, enters the lobby and opens the panel, so
 * anything a test wants stored from the start has to be written before it. The lobby's panel and
 * the result screen's share the stored switch states. A lobby switch is read by comparing its ball
 * with a marker, a row of the other panel by which of its children are active.
 */
#include "support/GameRig.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiName.h"
#include "services/ThirdPartyManager.h"
#include "stages/StageManager.h"
#include "ui/screens/SettingsUI.h"
#include "ui/screens/ToggleButtonUI.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// The lobby of a stage with no guide, its settings panel open and its switches settled.
class LobbySettingsTest : public ::testing::Test {
protected:
    void Open(int stage) {
        rig.store->SetInt("currentStage", stage);
        rig.Boot();
        rig.EnterLobby();
        ASSERT_TRUE(rig.Tap("lobby.settings"));
        rig.world.Step(kSettle);
    }

    // The ball of a lobby switch, and where it rests when on.
    Transform& Ball(const char* element) { return *Find(element).Find("Ball"); }
    // The resting places are marker objects within the switch, so the comparison doesn't depend on
    // fixed coordinates. The tests expect an exact match once the ball has settled.
    glm::vec3 Rest(const char* element, bool on) {
        return Find(element).Find(on ? "ActiveBallPos" : "InActiveBallPos")->Position();
    }
    glm::vec4 BallColor(const char* element) { return Ball(element).GetGameObject().GetComponent<Image>()->Color(); }
    // Whether a child of a row of the result screen's settings panel is shown by itself.
    bool RowShows(const char* row, const char* child) {
        const Transform& panel = rig.Scene().settingsUI->GetTransform();
        return panel.Find("Panel/" + std::string(row) + "/" + child)->GetGameObject().ActiveSelf();
    }
    // Returns the first element found with that name and throws if there is none, so callers can
    // use the reference unchecked.
    Transform& Find(const char* element) {
        for (UiName* name : rig.Scene().canvas->GetGameObject().GetComponentsInChildren<UiName>(true)) {
            if (name->Element() == element) return name->GetTransform();
        }
        throw std::runtime_error(std::string("no element ") + element);
    }
    // Booting and entering the lobby may record pushes too, so a test compares this with a count
    // taken after Open.
    int StatePushes() const { return static_cast<int>(rig.Events("game_state").size()); }

    // Past a switch's 0.3 s.
    static constexpr int kSettle = 20;
    GameRig rig;
};

TEST_F(LobbySettingsTest, OpeningMovesEachBallToTheStoredStateOverThreeTenthsOfASecond) {
    // Stored before Open, so this switch comes up off while sound, which the test never writes,
    // comes up on.
    rig.store->SetBool("disabledHaptic", true);
    Open(3);
    EXPECT_EQ(Ball("lobby.sound").Position(), Rest("lobby.sound", true));
    EXPECT_EQ(BallColor("lobby.sound"), ToggleButtonUI::kActiveColor);
    EXPECT_EQ(Ball("lobby.haptic").Position(), Rest("lobby.haptic", false));
    EXPECT_EQ(BallColor("lobby.haptic"), ToggleButtonUI::kInActiveColor);
}

TEST_F(LobbySettingsTest, EachSwitchFlipsItsStoredKeyAndASwitchedOffOneIsNotPlayed) {
    Open(3);
    struct Case {
        const char* element;
        // The key holds the opposite of the switch: true means off.
        const char* key;
        const char* kind;
        void (ThirdPartyManager::*play)();
    };
    for (const Case& c : {Case{"lobby.sound", "disabledSound", "sound", &ThirdPartyManager::PlayCrouchSound},
                          Case{"lobby.haptic", "disabledHaptic", "haptic", &ThirdPartyManager::TriggerSuccess}}) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(rig.Tap(c.element));
        rig.world.Step(kSettle);
        EXPECT_EQ(rig.store->GetBool(c.key), true);
        EXPECT_EQ(Ball(c.element).Position(), Rest(c.element, false));
        // Counted after the tap and its animation, so that only the play that follows can change
        // the number.
        const std::size_t before = rig.Events(c.kind).size();
        (rig.Scene().hub->*c.play)();
        EXPECT_EQ(rig.Events(c.kind).size(), before);

        ASSERT_TRUE(rig.Tap(c.element));
        rig.world.Step(kSettle);
        EXPECT_EQ(rig.store->GetBool(c.key), false);
        EXPECT_EQ(Ball(c.element).Position(), Rest(c.element, true));
        (rig.Scene().hub->*c.play)();
        // Still measured from the count before the silent play, so exactly one event may have been
        // added since: the one from this play, and none from the tap that switched it on.
        EXPECT_EQ(rig.Events(c.kind).size(), before + 1);
    }
}

TEST_F(LobbySettingsTest, FlippingSoundInOnePanelRedrawsTheOther) {
    Open(3);
    ASSERT_TRUE(RowShows("SOUND", "On"));
    ASSERT_TRUE(rig.Tap("lobby.sound"));
    // Checked without settling first, so the other panel has to be redrawn by the time the tap
    // returns.
    EXPECT_FALSE(RowShows("SOUND", "On"));
    EXPECT_FALSE(RowShows("SOUND", "Slide/On"));
    EXPECT_TRUE(RowShows("SOUND", "Off"));
    EXPECT_TRUE(RowShows("SOUND", "Slide/Off"));
    EXPECT_TRUE(RowShows("VIBRATION", "On"));

    // From the result screen's panel back to the lobby's switch, drawn when its panel opens.
    rig.Scene().settingsUI->OnClickSoundBtn();
    EXPECT_EQ(rig.store->GetBool("disabledSound"), false);
    EXPECT_TRUE(RowShows("SOUND", "On"));
    ASSERT_TRUE(rig.Tap("lobby.settings.close"));
    ASSERT_TRUE(rig.Tap("lobby.settings"));
    rig.world.Step(kSettle);
    EXPECT_EQ(Ball("lobby.sound").Position(), Rest("lobby.sound", true));
}

TEST_F(LobbySettingsTest, TheStepperRefusesOnlyAStepBelowStageZero) {
    Open(0);
    const int pushes = StatePushes();
    // The tap has to land on the button, so the refusal shows only in the unchanged push count and
    // stored stage.
    ASSERT_TRUE(rig.Tap("lobby.prev"));
    EXPECT_EQ(StatePushes(), pushes);
    EXPECT_EQ(rig.store->GetInt("currentStage"), 0);
    ASSERT_TRUE(rig.Tap("lobby.next"));
    EXPECT_EQ(StatePushes(), pushes + 1);
    EXPECT_EQ(rig.store->GetInt("currentStage"), 1);
    EXPECT_EQ(rig.Game().GameState(), GameStates::Lobby);
    EXPECT_EQ(rig.Scene().stageManager->ActiveStage(), rig.Scene().stageManager->Stages()[1]);
}

TEST_F(LobbySettingsTest, TheStepPastTheLastStageLeadsToTheFirst) {
    // A second game, booted only to learn the number of stages: Open needs the last index before
    // its own rig has booted. With 5 stages, last would be 4 and the step from it would ask for 5.
    GameRig counter;
    counter.Boot();
    const int last = counter.Scene().stageManager->StageCount() - 1;
    Open(last);
    ASSERT_TRUE(rig.Tap("lobby.next"));
    // The step stores the index past the last stage; preparing it maps it to the first.
    EXPECT_EQ(rig.store->GetInt("currentStage"), 0);
    EXPECT_EQ(rig.Scene().stageManager->ActiveStage(), rig.Scene().stageManager->Stages().front());
}

TEST_F(LobbySettingsTest, TheLinkOpensTheDesignersAddressAndCloseHidesThePanel) {
    Open(3);
    ASSERT_TRUE(rig.Tap("lobby.link"));
    const auto opened = rig.Events("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fields["url"], TraceValue("https://plunge.example.org/more"));
    ASSERT_TRUE(rig.Tap("lobby.settings.close"));
    // With the panel hidden the switch can't be hit, which Tap reports as false.
    EXPECT_FALSE(rig.Tap("lobby.sound"));
    // The open field starts the attempt again.
    rig.Down();
    EXPECT_EQ(rig.Game().GameState(), GameStates::InGame);
}

}  // namespace
}  // namespace plunge::test
