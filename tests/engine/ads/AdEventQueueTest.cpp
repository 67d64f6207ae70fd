/*
 * Checks the queue that holds ad actions until their time comes. Tests schedule named actions,
 * move time on by passing it to RunDue, and compare the order in which the names were recorded.
 */
#include "engine/ads/AdEventQueue.h"
#include "support/Bounded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plunge {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdEventQueueTest : public ::testing::Test {
protected:
    void At(double dueAt, std::string name) {
        // The name is captured by value because the action runs after this call has returned.
        queue.Schedule(dueAt, [this, name] { ran.push_back(name); });
    }

    std::vector<std::string> ran;
    AdEventQueue queue;
};

TEST_F(AdEventQueueTest, RunsWhatIsDueInDueOrderThenInOrderScheduled) {
    At(2.0, "late");
    At(1.0, "first");
    At(1.5, "tied a");
    At(1.5, "tied b");
    queue.RunDue(0.5);
    EXPECT_THAT(ran, IsEmpty());
    queue.RunDue(1.5);
    EXPECT_THAT(ran, ElementsAre("first", "tied a", "tied b"));
    queue.RunDue(10.0);
    EXPECT_THAT(ran, ElementsAre("first", "tied a", "tied b", "late"));
    EXPECT_TRUE(queue.Empty());
}

TEST_F(AdEventQueueTest, SummedFrameTimesReachTheirMoment) {
    At(0.5, "half a second");
    double now = 0.0;
    int frames = 0;
    ASSERT_TRUE(test::StepUntil([&] { return !ran.empty(); },
                                [&] {
                                    // A float step summed in a double need not land exactly on
                                    // 0.5, yet the action must run in frame 30, not one later.
                                    now += 1.0f / 60.0f;
                                    ++frames;
                                    queue.RunDue(now);
                                },
                                600));
    EXPECT_EQ(frames, 30);
}

TEST_F(AdEventQueueTest, ActionsMayScheduleAndCancel) {
    // Declared before the first action, which captures it by reference and runs only after the id
    // has been filled in.
    AdEventQueue::Id doomed = 0;
    queue.Schedule(1.0, [&] {
        ran.push_back("outer");
        // Already due, so the RunDue in progress runs it too, while the action at 5.0 waits.
        At(1.0, "due at once");
        At(5.0, "later");
        queue.Cancel(doomed);
    });
    doomed = queue.Schedule(1.0, [&] { ran.push_back("cancelled"); });
    queue.RunDue(1.0);
    EXPECT_THAT(ran, ElementsAre("outer", "due at once"));
    queue.Cancel(12345);  // unknown or already run: nothing happens
    queue.RunDue(5.0);
    EXPECT_THAT(ran, ElementsAre("outer", "due at once", "later"));
}

}  // namespace
}  // namespace plunge
