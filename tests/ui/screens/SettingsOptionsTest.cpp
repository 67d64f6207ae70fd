/*
 * Opens the settings panel by real taps and checks that each row changes the stored option, shows
 * the new state, and picks up stored options at boot. What a row shows is read from the elements
 * on screen or from the trace of text events, and what it saved is read from the store.
 */
#include "support/GameRig.h"

#include "core/PlayOptions.h"
#include "engine/input/ElementLocator.h"
#include "ui/screens/SettingsUI.h"

#include <gtest/gtest.h>

#include <string>

namespace plunge::test {
namespace {

// The lobby of a stage with no guide, the settings panel opened from the lobby's own.
class SettingsOptionsTest : public ::testing::Test {
protected:
    // Anything a test wants stored at the start has to be written before this call, since it boots
    // the game. The two taps need their order: the options button sits on the panel that the first
    // one opens.
    void Open() {
        rig.store->SetInt("currentStage", 3);
        rig.Boot();
        rig.EnterLobby();
        ASSERT_TRUE(rig.Tap("lobby.settings"));
        ASSERT_TRUE(rig.Tap("lobby.options"));
    }
    bool Shown(const std::string& element) const {
        return rig.world.Elements()->ShownElementCenter(element).has_value();
    }
    PlayOptions& Options() { return rig.world.GetContainer().Resolve<PlayOptions>(); }
    std::string StrengthShown() const {
        // The last text event is the one now on the label; an empty result means none was sent.
        std::string text;
        for (const TraceEvent& event : rig.Events("text")) {
            if (event.fields["element"] == TraceValue("settings.hapticStrength.value")) text = event.fields["text"].Text();
        }
        return text;
    }

    GameRig rig;
};

TEST_F(SettingsOptionsTest, EachOptionRowFlipsItsStoredSwitchAndShowsIt) {
    struct Row {
        const char* element;
        const char* key;
        bool onMeans;  // the stored value while the row shows On
    };
    const Row rows[] = {{"settings.tapMode", "tapMode", true},
                        {"settings.slowSpeed", "slowSpeed", true},
                        {"settings.reducedMotion", "reducedMotion", true},
                        {"settings.ghost", "ghostHidden", false}};
    // An ASSERT inside Open only leaves Open, so this wrapper is what stops the test as well.
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Row& row : rows) {
        const std::string element = row.element;
        bool on = !row.onMeans;  // every option starts off: the ghost shows
        // Three checks around two taps: the starting state, flipped, and flipped back.
        for (int press = 0; press <= 2; ++press) {
            EXPECT_EQ(rig.store->HasKey(row.key), press > 0) << element << ": nothing stored before a press";
            if (press > 0) {
                // The ghost row is stored inverted. It starts on; one press turns it off, on and
                // onMeans are then both false, and ghostHidden must be true.
                EXPECT_EQ(rig.store->GetBool(row.key), on == row.onMeans) << element << " press " << press;
            }
            EXPECT_EQ(Shown(element + ".on"), on) << element << " press " << press;
            EXPECT_EQ(Shown(element + ".off"), !on) << element << " press " << press;
            if (press < 2) {
                ASSERT_TRUE(rig.Tap(element));
            }
            on = !on;
        }
    }
    ASSERT_TRUE(rig.Tap("settings.close"));
    EXPECT_FALSE(Shown("settings"));
    EXPECT_TRUE(Shown("lobby.settings.panel")) << "back to the lobby's own panel";
}

TEST_F(SettingsOptionsTest, TheStrengthRowStepsDownAndRoundAgain) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(StrengthShown(), "100%");
    // Steps of 25 down to 25, then back to 100.
    for (const int expected : {75, 50, 25, 100, 75}) {
        ASSERT_TRUE(rig.Tap("settings.hapticStrength"));
        EXPECT_EQ(rig.store->GetInt("hapticStrength"), expected);
        EXPECT_EQ(StrengthShown(), std::to_string(expected) + "%");
    }
    // Values off the steps are handled too: 0 wraps to 100, and 60 falls to the next step below,
    // 50.
    EXPECT_EQ(SettingsUI::NextHapticStrength(0), 100);
    EXPECT_EQ(SettingsUI::NextHapticStrength(60), 50);
}

TEST_F(SettingsOptionsTest, StoredOptionsShowOnTheRowsFromTheStart) {
    rig.store->SetBool("slowSpeed", true);
    rig.store->SetBool("ghostHidden", true);
    rig.store->SetInt("hapticStrength", 50);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Shown("settings.slowSpeed.on"));
    EXPECT_TRUE(Shown("settings.ghost.off"));
    EXPECT_TRUE(Shown("settings.tapMode.off"));
    EXPECT_EQ(StrengthShown(), "50%");
    // The stored switch has to reach the world's clock as well as the row.
    EXPECT_EQ(rig.world.GetTime().SpeedFactor(), PlayOptions::kSlowSpeedFactor);
    EXPECT_EQ(Options().hapticStrength.Value(), 50);
}

}  // namespace
}  // namespace plunge::test
