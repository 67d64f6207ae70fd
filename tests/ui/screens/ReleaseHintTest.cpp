/*
 * Checks the hint given for a dive from its measured crouch and roll lengths against the windows
 * that clear the stage. The table runs every case against one script, and a separate test opens
 * the ends of the windows.
 */
#include "ui/screens/ReleaseHint.h"

#include <gtest/gtest.h>

#include <string>

namespace plunge {
namespace {

struct HintCase {
    std::string name;
    ReleaseTimes times;
    std::string hint;
};

// Crouch 29..38 frames, the dive moment 34..85.
const ClearingScript kScript{3, {33, 15, 59}, 0.55f, 0, {29, 38}, {34, 85}};

class ReleaseHintCases : public testing::TestWithParam<HintCase> {};

TEST_P(ReleaseHintCases, SaysWhichWayTheReleaseMissed) {
    EXPECT_EQ(ReleaseHint::For(kScript, GetParam().times), GetParam().hint);
}

// Lengths are rounded to whole frames before they are compared: 38.6 becomes 39 and misses the
// crouch window's top of 38, while 28.6 becomes 29 and is in. A missed crouch is named before a
// missed dive.
INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseHintCases,
    testing::Values(
        HintCase{"HeldTooLong", {3, 45.0, 60.0, 1}, ReleaseHint::kReleaseEarlier},
        HintCase{"LetGoTooSoon", {3, 20.0, 60.0, 1}, ReleaseHint::kReleaseLater},
        HintCase{"JustPastTheWindowRoundsOut", {3, 38.6, std::nullopt, 0}, ReleaseHint::kReleaseEarlier},
        HintCase{"WithinHalfAFrameOfItsEdgeIsIn", {3, 28.6, 60.0, 1}, ""},
        HintCase{"TheCrouchBeforeTheDive", {3, 50.0, 10.0, 1}, ReleaseHint::kReleaseEarlier},
        HintCase{"TuckedTooLong", {3, 33.0, 100.0, 1}, ReleaseHint::kStraightenEarlier},
        HintCase{"StraightenedTooSoon", {3, 33.0, 20.0, 1}, ReleaseHint::kStraightenLater},
        HintCase{"TwoRollsCannotBeTold", {3, 33.0, 20.0, 2}, ""},
        HintCase{"NoRollIsNotTheDivesWindow", {3, 33.0, std::nullopt, 0}, ""},
        HintCase{"NoReleaseMeasured", {3, std::nullopt, std::nullopt, 0}, ""},
        HintCase{"BothInside", {3, 33.0, 59.0, 1}, ""}),
    [](const auto& info) { return info.param.name; });

// An open end means the window's true limit is unknown, so a miss beyond it gives no hint.
TEST(ReleaseHint, PastAnOpenEndNothingIsSaid) {
    ClearingScript open = kScript;
    open.dive.highOpen = true;
    EXPECT_EQ(ReleaseHint::For(open, {3, 33.0, 100.0, 1}), "") << "it still cleared as far as the solver looked";
    // Only the high end is open here, so 20 frames against a low end of 34 is still a miss.
    EXPECT_EQ(ReleaseHint::For(open, {3, 33.0, 20.0, 1}), ReleaseHint::kStraightenLater);
    open.crouch.lowOpen = true;
    EXPECT_EQ(ReleaseHint::For(open, {3, 20.0, 59.0, 1}), "");
}

}  // namespace
}  // namespace plunge
