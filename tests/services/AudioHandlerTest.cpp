/*
 * Checks the sounds AudioHandler plays, through a rig that boots the services and records what
 * happens. Clip, volume and pitch are read from the "sound" events, while overlap and cut-off are
 * read from the number of voices playing in the mixer. The last test covers a clip setting that
 * booting must reject.
 */
#include "support/ServicesRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

struct SoundCase {
    const char* name;
    std::function<void(AudioHandler&)> play;
    const char* clip;
    double volume;
    double pitch;
};

class AudioHandlerSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(AudioHandlerSounds, PlaysItsClipAtItsVolumeAndPitch) {
    ServicesRig rig;
    rig.Boot();
    GetParam().play(*rig.audio);
    const auto sounds = rig.Events("sound");
    // Stops here unless exactly one sound was recorded, since the checks below index the first
    // entry.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].fields["clip"].Text(), GetParam().clip);
    // Compared with a tolerance, as a value such as 0.8 kept in single precision differs slightly
    // from the double in the table.
    EXPECT_NEAR(sounds[0].fields["volume"].Number(), GetParam().volume, 1e-3);
    EXPECT_NEAR(sounds[0].fields["pitch"].Number(), GetParam().pitch, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Effects, AudioHandlerSounds,
    ::testing::Values(SoundCase{"Crouch", [](AudioHandler& a) { a.PlayCrouch(); }, "crouch", 0.8, 0.55},
        SoundCase{"Jump", [](AudioHandler& a) { a.PlayJump(); }, "jump", 0.6, 1.3},
        SoundCase{"Flip", [](AudioHandler& a) { a.PlayFlip(); }, "flip", 1.0, 1.0},
        SoundCase{"Crash", [](AudioHandler& a) { a.PlayCrash(); }, "crash", 0.3, 1.0},
        SoundCase{"EnterFailed", [](AudioHandler& a) { a.PlayEnter(0.0f); }, "enter", 0.8, 2.0},
        SoundCase{"EnterNoDiver", [](AudioHandler& a) { a.PlayEnter(0.5f); }, "enter", 0.8, 2.5},
        SoundCase{"EnterPerfect", [](AudioHandler& a) { a.PlayEnter(1.0f); }, "enter", 0.8, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// If the crouch kept sounding, the second count would be 2.
TEST(AudioHandler, JumpCutsOffTheCrouch) {
    ServicesRig rig;
    rig.Boot();
    rig.audio->PlayCrouch();
    EXPECT_EQ(rig.mixer.PlayingVoices(), 1);
    rig.audio->PlayJump();
    EXPECT_EQ(rig.mixer.PlayingVoices(), 1);  // the jump alone
}

TEST(AudioHandler, FlipsInQuickSuccessionOverlap) {
    ServicesRig rig;
    rig.Boot();
    rig.audio->PlayFlip();
    rig.audio->PlayFlip();
    EXPECT_EQ(rig.mixer.PlayingVoices(), 2);
}

TEST(AudioHandler, CrashIsTheQuietestEffect) {
    ServicesRig rig;
    rig.Boot();
    rig.audio->PlayCrouch();
    rig.audio->PlayJump();
    rig.audio->PlayFlip();
    rig.audio->PlayEnter(0.0f);
    rig.audio->PlayCrash();
    const auto sounds = rig.Events("sound");
    ASSERT_EQ(sounds.size(), 5u);
    // The crash is played last so that back() is its event; the loop stops one short to avoid
    // comparing it with itself.
    for (std::size_t i = 0; i + 1 < sounds.size(); ++i) {
        EXPECT_GT(sounds[i].fields["volume"].Number(), sounds.back().fields["volume"].Number());
    }
}

TEST(AudioHandler, AnUnknownClipNameIsNamedWithItsField) {
    ServicesRig rig;
    // Set before Boot, because the clip names are checked while booting.
    rig.audioSettings.flip = "whoosh";
    try {
        rig.Boot();
        // Reached only if Boot did not throw; without it the test would pass when the bad name is
        // accepted.
        FAIL() << "booted with an unknown clip";
    } catch (const std::invalid_argument& error) {
        // The whole message is compared, so the order of the listed clips matters too.
        EXPECT_STREQ(error.what(),
            "AudioHandler.flip: unknown clip 'whoosh' (expected one of crouch, jump, flip, enter, crash)");
    }
}

}  // namespace
}  // namespace plunge::test
