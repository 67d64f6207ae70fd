#pragma once

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace plunge::test {

// Every test loop that waits "until something happens" goes through one of these, so a
// regression that never gets there fails the test instead of hanging the run.

// Calls `step` (one frame) until `done` holds, at most `limit` times. Use as
// ASSERT_TRUE(StepUntil(...)): the failure says how many steps went by.
testing::AssertionResult StepUntil(const std::function<bool()>& done, const std::function<void()>& step, int limit);

// Calls `poll` (one frame) until `done` holds or `limit` of wall time passes; says whether it
// held. For what other threads do (a server's answer, a device pulling sound), so tests wait on
// the clock.
bool PollUntil(const std::function<bool()>& done, const std::function<void()>& poll,
               std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

}  // namespace plunge::test
