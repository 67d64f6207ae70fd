/*
 * Runs each trigger of the haptic gate through the same on, off, on sequence. A recording handler
 * stands behind the gate and notes the name of what reached it, so one test body can check both
 * that the right trigger was passed on and that nothing passes while the disabled property is
 * true. The gate is built once per case, so the later steps also show that it follows changes of
 * that property.
 */
#include "services/HapticGate.h"
#include "services/VibrationsHandler.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace plunge::test {
namespace {

// Records which trigger the gate passed on, by name; needs no world.
class RecordingVibrations : public VibrationsHandler {
public:
    void TriggerDefault() override { asked.push_back("Default"); }
    void TriggerSelection() override { asked.push_back("Selection"); }
    void TriggerSuccess() override { asked.push_back("Success"); }
    void TriggerWarning() override { asked.push_back("Warning"); }
    void TriggerFailure() override { asked.push_back("Failure"); }
    void TriggerLightImpact() override { asked.push_back("LightImpact"); }
    void TriggerMediumImpact() override { asked.push_back("MediumImpact"); }
    void TriggerHeavyImpact() override { asked.push_back("HeavyImpact"); }

    std::vector<std::string> asked;
};

// The name serves as the test's suffix and as the text the recorder is expected to hold, so it
// must match the string pushed by the handler's override.
struct GateCase {
    const char* name;
    void (HapticGate::*trigger)();
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HapticGateTriggers : public ::testing::TestWithParam<GateCase> {};

TEST_P(HapticGateTriggers, PassesItsTriggerOnOnlyWhileHapticsAreOn) {
    RecordingVibrations vibrations;
    ReactiveProperty<bool> hapticDisabled{false};
    HapticGate gate(vibrations, hapticDisabled);
    (gate.*GetParam().trigger)();
    EXPECT_EQ(vibrations.asked, std::vector<std::string>{GetParam().name});
    hapticDisabled.SetValue(true);
    (gate.*GetParam().trigger)();
    // Still one entry: the call made while haptics were off is dropped, not queued, so the next
    // count is 2 and not 3.
    EXPECT_EQ(vibrations.asked.size(), 1u);
    hapticDisabled.SetValue(false);
    (gate.*GetParam().trigger)();
    EXPECT_EQ(vibrations.asked.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Triggers, HapticGateTriggers,
    ::testing::Values(GateCase{"Selection", &HapticGate::TriggerSelection}, GateCase{"Success", &HapticGate::TriggerSuccess},
        GateCase{"LightImpact", &HapticGate::TriggerLightImpact},
        GateCase{"MediumImpact", &HapticGate::TriggerMediumImpact},
        GateCase{"HeavyImpact", &HapticGate::TriggerHeavyImpact}, GateCase{"Failure", &HapticGate::TriggerFailure},
        GateCase{"Warning", &HapticGate::TriggerWarning}, GateCase{"Default", &HapticGate::TriggerDefault}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plunge::test
