/*
 * Calls the event methods directly and compares the logged parameter lists whole, so the order and
 * the text form of the parameters count as much as their values. The group and the ad counters
 * come from the preference store, which a test fills before logging and can read back afterwards.
 * Activation needs stepped frames before its event appears, while the other events are logged
 * within the call.
 */
#include "support/RigBase.h"
#include "core/DataManager.h"
#include "core/GameSettings.h"
#include "services/GameAnalytics.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// The events on the local analytics service and a store, with no game scene.
class GameAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { rig.world.Boot(); }

    RigBase rig{nullptr};
    // Members are initialised in declaration order and each of these is built from ones above it,
    // so moving one up would hand a constructor an object that does not exist yet.
    GameSettings::Settings record;
    GameSettings settings{record};
    DataManager dataManager{settings, *rig.store, nullptr};
    GameAnalytics events{rig.analytics, dataManager};
};

TEST_F(GameAnalyticsTest, TheFirstActivationStartsTheServiceAndLogsAccessOnceItHasStarted) {
    events.Activate();
    EXPECT_TRUE(rig.Logged("Access").empty());
    // Access is not logged inside Activate; it is there once two frames have run.
    rig.world.Step(2);
    ASSERT_EQ(rig.Logged("Access").size(), 1u);
    EXPECT_EQ(rig.Logged("Access")[0], Pairs({{"Group", "default"}}));
    EXPECT_EQ(rig.Events("analytics_activate").size(), 1u);
    // A second activation reaches the service again, but Access stays at one entry.
    events.Activate();
    rig.world.Step(2);
    EXPECT_EQ(rig.Logged("Access").size(), 1u);
    EXPECT_EQ(rig.Events("analytics_activate").size(), 2u);
}

TEST_F(GameAnalyticsTest, EachAdCounterCountsOnFromItsStoredValue) {
    // Only the interstitial counter is seeded: 2 becomes 3, while the rewarded counter has no
    // stored value and so runs 1, 2.
    rig.store->SetInt("isShowCount", 2);
    events.LogInterstitialShown(5);
    events.LogRewardedSkip(1);
    events.LogRewardedSkip(3);
    EXPECT_EQ(rig.Logged("IS"), std::vector<RigBase::Params>{Pairs({{"Group", "default"}, {"IsCount", "3"}, {"Stage", "5"}})});
    EXPECT_EQ(rig.Logged("RV"), (std::vector<RigBase::Params>{Pairs({{"Group", "default"}, {"RvCount", "1"}, {"Stage", "1"}}),
                                    Pairs({{"Group", "default"}, {"RvCount", "2"}, {"Stage", "3"}})}));
    EXPECT_EQ(rig.store->GetInt("isShowCount"), 3);
    EXPECT_EQ(rig.store->GetInt("rvShowCount"), 2);
}

TEST_F(GameAnalyticsTest, StageEventsCarryTheGroupFirstAndCpOnlyItsGame) {
    rig.store->SetString("userKey", "B");
    events.LogGameTry(4);
    // Stage 0 must still be logged, as the text "0", and not be dropped as an empty value.
    events.LogClearStage(0);
    events.LogCpClick("tower");
    EXPECT_EQ(rig.Logged("GameTry"), std::vector<RigBase::Params>{Pairs({{"Group", "B"}, {"Stage", "4"}})});
    EXPECT_EQ(rig.Logged("ClearStage"), std::vector<RigBase::Params>{Pairs({{"Group", "B"}, {"Stage", "0"}})});
    EXPECT_EQ(rig.Logged("CP"), std::vector<RigBase::Params>{Pairs({{"CpGame", "tower"}})});
}

}  // namespace
}  // namespace plunge::test
