/*
 * Plays each sound through the gate and reads the resulting "sound" events from the rig's trace.
 * Each case goes through on, off and on again with one gate, which shows that the gate follows its
 * property while it lives and that a sound asked for while off is dropped. A separate test checks
 * that the entry accuracy changes the pitch.
 */
#include "support/ServicesRig.h"
#include "services/SoundGate.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace plunge::test {
namespace {

struct SoundCase {
    const char* clip;
    // A plain function pointer is enough because the lambdas below capture nothing; it also lets
    // PlayEnter, which needs an argument, fit the same table.
    void (*play)(SoundGate&);
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.clip; }

// The rig only supplies a ready sound player; the gate has its own switch.
class SoundGateSounds : public ::testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override { rig.Boot(); }

    ServicesRig rig;
    ReactiveProperty<bool> soundDisabled{false};
    // Built before SetUp boots the rig, so the rig must already own its audio player by then, and
    // must be declared above.
    SoundGate gate{*rig.audio, soundDisabled};
};

TEST_P(SoundGateSounds, PlaysItsClipOnlyWhileSoundsAreOn) {
    GetParam().play(gate);
    ASSERT_EQ(rig.Events("sound").size(), 1u);
    EXPECT_EQ(rig.Events("sound")[0].fields["clip"].Text(), GetParam().clip);
    soundDisabled.SetValue(true);
    GetParam().play(gate);
    EXPECT_EQ(rig.Events("sound").size(), 1u);
    soundDisabled.SetValue(false);
    GetParam().play(gate);
    EXPECT_EQ(rig.Events("sound").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundGateSounds,
    ::testing::Values(SoundCase{"crouch", [](SoundGate& g) { g.PlayCrouch(); }},
        SoundCase{"jump", [](SoundGate& g) { g.PlayJump(); }}, SoundCase{"flip", [](SoundGate& g) { g.PlayFlip(); }},
        SoundCase{"enter", [](SoundGate& g) { g.PlayEnter(0.5f); }},
        SoundCase{"crash", [](SoundGate& g) { g.PlayCrash(); }}),
    [](const auto& info) { return std::string(info.param.clip); });

TEST(SoundGate, PassesTheEntryAccuracyThroughToThePitch) {
    ServicesRig rig;
    rig.Boot();
    ReactiveProperty<bool> soundDisabled{false};
    SoundGate gate(*rig.audio, soundDisabled);
    gate.PlayEnter(0.7f);
    ASSERT_EQ(rig.Events("sound").size(), 1u);
    // The accuracy is added to the base pitch; the tolerance covers the step from float to double.
    EXPECT_NEAR(rig.Events("sound")[0].fields["pitch"].Number(), AudioHandler::kEnterBasePitch + 0.7, 1e-3);
}

}  // namespace
}  // namespace plunge::test
