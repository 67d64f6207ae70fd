#include "support/Bounded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

// The bound every waiting test loop relies on: a wait that never ends fails after its limit.
TEST(BoundedWait, StepUntilStopsAtItsLimitAndSaysSo) {
    int steps = 0;
    const testing::AssertionResult never = test::StepUntil([] { return false; }, [&] { ++steps; }, 50);
    EXPECT_FALSE(never);
    EXPECT_EQ(steps, 50);
    EXPECT_THAT(never.message(), testing::HasSubstr("still waiting after 50 steps"));

    steps = 0;
    EXPECT_TRUE(test::StepUntil([&] { return steps == 7; }, [&] { ++steps; }, 50));
    EXPECT_EQ(steps, 7);
    EXPECT_TRUE(test::StepUntil([] { return true; }, [] { FAIL() << "no step is needed"; }, 0));
}

TEST(BoundedWait, PollUntilGivesUpOnTheClock) {
    int polls = 0;
    EXPECT_FALSE(test::PollUntil([] { return false; }, [&] { ++polls; }, std::chrono::milliseconds(20)));
    EXPECT_GT(polls, 0);
}

}  // namespace
}  // namespace plunge
