/*
 * Checks that haptic requests reach the trace whatever backend takes them, and that the rumble
 * patterns standing in for them on a controller keep their relative strengths. The fixture's
 * listener collects trace events, and TracedKinds turns them into a list of names to compare with
 * what was triggered. The pattern tests need no device: they compare the values RumblePattern::For
 * gives for different kinds.
 */
#include "engine/haptics/HapticKind.h"
#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/haptics/RumblePattern.h"
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/trace/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

struct KindCase {
    HapticKind kind;
    const char* name;
};

// Pairs each kind with the name expected in the trace. The first test triggers them in this order
// and the last one compares their patterns, so a new kind needs an entry here to be covered by
// both.
constexpr KindCase kKinds[] = {
    {HapticKind::Selection, "selection"}, {HapticKind::Success, "success"}, {HapticKind::Warning, "warning"},
    {HapticKind::Failure, "failure"},     {HapticKind::Light, "light"},     {HapticKind::Medium, "medium"},
    {HapticKind::Heavy, "heavy"},         {HapticKind::Default, "default"}, {HapticKind::Vibrate, "vibrate"},
};

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        _trace.AddListener([this](const TraceEvent& e) { _events.push_back(e); });
    }

    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. Any event that is not a haptic request is reported as a failure.
    std::vector<std::string> TracedKinds() const {
        std::vector<std::string> kinds;
        for (const TraceEvent& e : _events) {
            EXPECT_EQ(e.kind, "haptic");
            kinds.push_back(e.fields["kind"].Text());
        }
        return kinds;
    }

    std::vector<TraceEvent> _events;
    Trace _trace;
};

// The order is checked as well as the names, both in the trace and in the recorder's own list.
TEST_F(HapticsTest, EveryRequestIsTracedWithItsKind) {
    HapticRecorder recorder(_trace);
    std::vector<std::string> expected;
    std::vector<HapticKind> kinds;
    for (const KindCase& c : kKinds) {
        recorder.Trigger(c.kind);
        expected.emplace_back(c.name);
        kinds.push_back(c.kind);
    }
    EXPECT_EQ(TracedKinds(), expected);
    EXPECT_EQ(recorder.Requests(), kinds);
}

// Prepared is a state while Prepares and Releases are counts, and neither call may leave an event
// in the trace.
TEST_F(HapticsTest, RecorderFollowsPrepareAndRelease) {
    HapticRecorder recorder(_trace);
    EXPECT_FALSE(recorder.Prepared());
    recorder.Prepare();
    EXPECT_TRUE(recorder.Prepared());
    recorder.Release();
    EXPECT_FALSE(recorder.Prepared());
    EXPECT_EQ(recorder.Prepares(), 1);
    EXPECT_EQ(recorder.Releases(), 1);
    EXPECT_TRUE(_events.empty()) << "preparing is not a haptic request";
}

// Headless, and on a machine without a rumbling controller: requests are traced, nothing else.
TEST_F(HapticsTest, BackendsWithoutHapticsStillTrace) {
    NullHaptics none(_trace);
    SdlRumble rumble(_trace);
    rumble.Prepare();
    EXPECT_FALSE(rumble.HasController());
    none.Trigger(HapticKind::Heavy);
    rumble.Trigger(HapticKind::Selection);
    rumble.Release();
    // Both backends write to one trace, so the list holds the request of each in the order they
    // were made.
    EXPECT_EQ(TracedKinds(), (std::vector<std::string>{"heavy", "selection"}));
}

TEST(RumblePatternTest, AWeakerPulseHasWeakerMotorsAndTheSameLength) {
    const RumblePattern heavy = RumblePattern::For(HapticKind::Heavy);
    struct Case {
        float strength;
        double share;  // of the full pulse's motor strengths
    };
    // Strength is held to the range 0 to 1: -1 gives motors at rest and 3 gives the full pulse,
    // not three times as much. The tolerance of 1.0 leaves room for rounding the motor values,
    // while the length must match exactly.
    for (const Case c : {Case{1.0f, 1.0}, Case{0.5f, 0.5}, Case{0.0f, 0.0}, Case{-1.0f, 0.0}, Case{3.0f, 1.0}}) {
        const RumblePattern scaled = heavy.Scaled(c.strength);
        EXPECT_NEAR(scaled.lowFrequency, heavy.lowFrequency * c.share, 1.0) << c.strength;
        EXPECT_NEAR(scaled.highFrequency, heavy.highFrequency * c.share, 1.0) << c.strength;
        EXPECT_EQ(scaled.milliseconds, heavy.milliseconds) << c.strength;
    }
}

// The comparisons are strict, so two impacts that feel the same would fail. Both total energy and
// the low-frequency motor have to rise.
TEST(RumblePatternTest, ImpactsGrowFromLightToHeavy) {
    const RumblePattern light = RumblePattern::For(HapticKind::Light);
    const RumblePattern medium = RumblePattern::For(HapticKind::Medium);
    const RumblePattern heavy = RumblePattern::For(HapticKind::Heavy);
    EXPECT_LT(light.Energy(), medium.Energy());
    EXPECT_LT(medium.Energy(), heavy.Energy());
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(medium.lowFrequency, heavy.lowFrequency);
}

// Length is held to 20 ms at most, and against the other kinds it is energy that is compared.
// Every kind must last longer than zero, or its request would not be felt.
TEST(RumblePatternTest, SelectionIsTheShortestTick) {
    const RumblePattern selection = RumblePattern::For(HapticKind::Selection);
    EXPECT_LE(selection.milliseconds, 20u);
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const RumblePattern pattern = RumblePattern::For(c.kind);
        EXPECT_GT(pattern.milliseconds, 0u);
        // A strict comparison of the selection tick with itself would fail.
        if (c.kind != HapticKind::Selection) {
            EXPECT_LT(selection.Energy(), pattern.Energy());
        }
    }
}

}  // namespace
}  // namespace plunge
