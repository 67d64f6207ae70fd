/*
 * Checks how the play options are read from a preference store, written back to it and turned into
 * the factors the game uses. PlayOptions reads the store when it is constructed, and from then on
 * each changed value is written through. Making a second PlayOptions on the same store therefore
 * stands for the next start of the game.
 */
#include "core/PlayOptions.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

TEST(PlayOptions, AllOffAndFullHapticsOnAFreshStoreWhichStaysEmpty) {
    MemoryPreferenceStore store;
    PlayOptions options(store);
    EXPECT_FALSE(options.tapMode.Value());
    EXPECT_FALSE(options.slowSpeed.Value());
    EXPECT_FALSE(options.reducedMotion.Value());
    EXPECT_FALSE(options.ghostHidden.Value());
    EXPECT_EQ(options.hapticStrength.Value(), 100);
    EXPECT_FLOAT_EQ(options.SpeedFactor(), 1.0f);
    EXPECT_FLOAT_EQ(options.HapticScale(), 1.0f);
    // Reading the defaults must not write them back.
    EXPECT_TRUE(store.Entries().empty());
}

// The inner scope ends the first PlayOptions before the second is made, so the restored values can
// only come from the store. A strength of 50 becomes a haptic scale of 50 / 100 = 0.5.
TEST(PlayOptions, EachChangeIsStoredAndTheNextStartRestoresIt) {
    MemoryPreferenceStore store;
    {
        PlayOptions options(store);
        options.tapMode.SetValue(true);
        options.slowSpeed.SetValue(true);
        options.reducedMotion.SetValue(true);
        options.ghostHidden.SetValue(true);
        options.hapticStrength.SetValue(50);
        EXPECT_TRUE(store.GetBool("tapMode"));
        EXPECT_EQ(store.GetInt("hapticStrength"), 50);
    }
    PlayOptions restored(store);
    EXPECT_TRUE(restored.tapMode.Value());
    EXPECT_TRUE(restored.slowSpeed.Value());
    EXPECT_TRUE(restored.reducedMotion.Value());
    EXPECT_TRUE(restored.ghostHidden.Value());
    EXPECT_EQ(restored.hapticStrength.Value(), 50);
    EXPECT_FLOAT_EQ(restored.SpeedFactor(), 0.75f);
    EXPECT_FLOAT_EQ(restored.HapticScale(), 0.5f);
    restored.slowSpeed.SetValue(false);
    EXPECT_FALSE(PlayOptions(store).slowSpeed.Value());
}

// An unusable entry counts as absent for play, and the log names it. One has the wrong type, the
// other is outside the range.
TEST(PlayOptions, AStoredValueTheGameWouldNotTakePlaysAsTheDefaultAndIsNamed) {
    MemoryPreferenceStore store;
    store.SetInt("hapticStrength", 250);
    store.SetString("tapMode", "yes");
    Trace trace;
    std::vector<std::string> logs;
    trace.AddListener([&](const TraceEvent& e) {
        if (e.kind == "log") logs.push_back(e.fields["message"].Text());
    });
    PlayOptions options(store, &trace);
    EXPECT_FALSE(options.tapMode.Value());
    EXPECT_EQ(options.hapticStrength.Value(), 100);
    ASSERT_EQ(logs.size(), 2u);
    // The messages follow the order in which the options are read, not the order in which the
    // entries were stored.
    EXPECT_NE(logs[0].find("'tapMode' cannot hold 'yes'"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("'hapticStrength' cannot hold '250'"), std::string::npos) << logs[1];
    // Nothing saved is lost until the player changes the option.
    EXPECT_EQ(store.GetInt("hapticStrength"), 250);
}

}  // namespace
}  // namespace plunge
