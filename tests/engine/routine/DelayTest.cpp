/*
 * Checks one-shot delayed callbacks by stepping a world frame by frame and counting calls. The
 * fixture makes a target, boots the world and hands out a callback that notes the frame it ran in.
 * The tests cover the waiting time, time scale and a target switched off or destroyed meanwhile.
 */
#include "engine/routine/Delay.h"

#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct Target : Component {};

struct DelayTest : ::testing::Test {
    World world;
    Target* target = nullptr;
    int calls = 0;
    long long calledAtFrame = -1;

    void SetUp() override {
        target = &world.GetScene().CreateObject("target").AddComponent<Target>();
        world.Boot();
    }
    std::function<void()> Count() {
        return [this] {
            ++calls;
            calledAtFrame = world.GetTime().FrameCount();
        };
    }
};

TEST_F(DelayTest, FiresOnceAfterItsTimeInTheRoutineStep) {
    Delay::Start(*target, 0.5f, Count());
    world.Step(29);
    EXPECT_EQ(calls, 0);
    world.Step(1);  // frame 30 = 0.5 s
    EXPECT_EQ(calls, 1);
    world.Step(60);
    EXPECT_EQ(calls, 1);
}

// Zero and negative times both wait for the next step, so a caller can finish its own work before
// the callback runs.
TEST_F(DelayTest, NeverCallsBackSynchronouslyEvenForNoTime) {
    for (float time : {0.0f, -1.0f}) {
        calls = 0;
        const long long startFrame = world.GetTime().FrameCount();
        Delay::Start(*target, time, Count());
        EXPECT_EQ(calls, 0) << time;
        world.Step(1);
        EXPECT_EQ(calls, 1) << time;
        EXPECT_EQ(calledAtFrame, startFrame + 1) << time;
    }
}

// Six hundred frames at scale zero add no scaled time. Afterwards 0.1 s takes six frames of 1/60
// s: five reach 0.083 s, the sixth fires.
TEST_F(DelayTest, StartedAtTimeScaleZeroWaitsUntilTimeRunsAgain) {
    world.GetTime().SetTimeScale(0.0f);
    Delay::Start(*target, 0.1f, Count());
    world.Step(600);
    EXPECT_EQ(calls, 0);
    world.GetTime().SetTimeScale(1.0f);
    world.Step(5);
    EXPECT_EQ(calls, 0);
    world.Step(1);
    EXPECT_EQ(calls, 1);
}

// Deactivation drops the delay rather than pausing it: the last 60 frames far exceed the 0.1 s
// left.
TEST_F(DelayTest, TargetDeactivatedAndReactivatedNeverFires) {
    Delay::Start(*target, 0.2f, Count());
    world.Step(6);  // 0.1 s
    target->GetGameObject().SetActive(false);
    world.Step(6);
    target->GetGameObject().SetActive(true);
    world.Step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayTest, InactiveOrDestroyedTargetNeverFires) {
    target->GetGameObject().SetActive(false);
    EXPECT_FALSE(Delay::Start(*target, 0.1f, Count()));
    target->GetGameObject().SetActive(true);
    Delay::Start(*target, 0.1f, Count());
    world.GetScene().Destroy(target->GetGameObject());
    world.Step(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace plunge
