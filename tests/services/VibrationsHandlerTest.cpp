/*
 * Boots a fresh ServicesRig in each test and watches the handler through the haptics the rig
 * records. The parameterised test runs one trigger per case and compares the full request list, so
 * a missing, extra or different request fails it. A separate test follows the prepare and release
 * counts from boot until the handler is disabled.
 */
#include "support/ServicesRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

struct HapticCase {
    const char* name;
    // The table is built before any rig exists, so each case stores a call that is handed its
    // handler later.
    std::function<void(VibrationsHandler&)> trigger;
    HapticKind kind;
};

class VibrationsHandlerKinds : public ::testing::TestWithParam<HapticCase> {};

TEST_P(VibrationsHandlerKinds, AsksForItsKind) {
    ServicesRig rig;
    rig.Boot();
    GetParam().trigger(*rig.vibrations);
    EXPECT_EQ(rig.haptics.Requests(), std::vector<HapticKind>{GetParam().kind});
}

INSTANTIATE_TEST_SUITE_P(Triggers, VibrationsHandlerKinds,
    ::testing::Values(HapticCase{"Default", [](VibrationsHandler& v) { v.TriggerDefault(); }, HapticKind::Default},
        HapticCase{"Vibrate", [](VibrationsHandler& v) { v.TriggerVibrate(); }, HapticKind::Vibrate},
        HapticCase{"Selection", [](VibrationsHandler& v) { v.TriggerSelection(); }, HapticKind::Selection},
        HapticCase{"Success", [](VibrationsHandler& v) { v.TriggerSuccess(); }, HapticKind::Success},
        HapticCase{"Warning", [](VibrationsHandler& v) { v.TriggerWarning(); }, HapticKind::Warning},
        HapticCase{"Failure", [](VibrationsHandler& v) { v.TriggerFailure(); }, HapticKind::Failure},
        HapticCase{"Light", [](VibrationsHandler& v) { v.TriggerLightImpact(); }, HapticKind::Light},
        HapticCase{"Medium", [](VibrationsHandler& v) { v.TriggerMediumImpact(); }, HapticKind::Medium},
        HapticCase{"Heavy", [](VibrationsHandler& v) { v.TriggerHeavyImpact(); }, HapticKind::Heavy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VibrationsHandler, HoldsTheGeneratorsFromCreationUntilDisabled) {
    ServicesRig rig;
    rig.Boot();
    EXPECT_TRUE(rig.haptics.Prepared());
    // Prepared() would still read true after a second prepare, so the count is checked as well.
    EXPECT_EQ(rig.haptics.Prepares(), 1);
    rig.vibrations->SetEnabled(false);
    EXPECT_FALSE(rig.haptics.Prepared());
    EXPECT_EQ(rig.haptics.Releases(), 1);
}

}  // namespace
}  // namespace plunge::test
