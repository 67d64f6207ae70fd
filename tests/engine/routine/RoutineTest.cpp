/*
 * Runs coroutines on a component and checks in which frame each wait ends and what stops them. The
 * fixture creates the owner and boots the world; each test starts routines on that owner and steps
 * the world. Most outcomes are read from captured flags or counters, and from the number of
 * routines the world still holds.
 */
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using ::testing::ElementsAre;

struct Owner : Component {};

// The coroutine keeps both references across its waits, so the log and the clock must outlive it.
Routine Steps(std::vector<std::string>& log, const Time& time) {
    log.push_back("begin " + std::to_string(time.FrameCount()));
    co_await NextFrame();
    log.push_back("next " + std::to_string(time.FrameCount()));
    co_await WaitForSeconds{0.1f};
    log.push_back("waited " + std::to_string(time.FrameCount()));
}

struct RoutineTest : ::testing::Test {
    std::vector<std::string> log;
    World world;
    Owner* owner = nullptr;

    void SetUp() override {
        owner = &world.GetScene().CreateObject("owner").AddComponent<Owner>();
        world.Boot();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesInLaterFrames) {
    world.Step(1);
    owner->StartRoutine(Steps(log, world.GetTime()));
    EXPECT_THAT(log, ElementsAre("begin 1"));
    world.Step(10);
    // 0.1 s after frame 2 is frame 8 at 60 frames a second.
    EXPECT_THAT(log, ElementsAre("begin 1", "next 2", "waited 8"));
    EXPECT_EQ(world.Routines().Count(), 0);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    bool scaledDone = false;
    bool realtimeDone = false;
    // The closure has a name because its coroutine reaches the captures through it after each
    // wait; a temporary closure would be gone by then.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds{0.05f};
        scaledDone = true;
    };
    auto realtime = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.05f};
        realtimeDone = true;
    };
    world.GetTime().SetTimeScale(0.0f);
    owner->StartRoutine(scaled());
    owner->StartRoutine(realtime());
    world.Step(120);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realtimeDone);
    world.GetTime().SetTimeScale(1.0f);
    // The wait of 0.05 s is three frames of 1/60 s, so four frames are enough once time runs.
    world.Step(4);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, StoppedByHandleAndDroppedWithTheOwnersObject) {
    int resumed = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    };
    RoutineHandle stopped = owner->StartRoutine(forever());
    owner->StopRoutine(stopped);
    EXPECT_FALSE(world.Routines().IsRunning(stopped));
    owner->StartRoutine(forever());
    world.Step(3);
    // Three, not six: the routine stopped by its handle adds nothing to the shared counter.
    EXPECT_EQ(resumed, 3);
    owner->GetGameObject().SetActive(false);
    world.Step(3);
    EXPECT_EQ(resumed, 3);
    EXPECT_EQ(world.Routines().Count(), 0);
    // None can start on an inactive owner.
    EXPECT_FALSE(owner->StartRoutine(forever()));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsOwner) {
    bool after = false;
    auto selfDestruct = [&]() -> Routine {
        co_await NextFrame();
        // The routine destroys its owner while its own body is running. It carries on to the next
        // wait and is dropped there, so the line after that wait is not reached.
        owner->GetScene().Destroy(owner->GetGameObject());
        co_await NextFrame();
        after = true;
    };
    owner->StartRoutine(selfDestruct());
    world.Step(5);
    EXPECT_FALSE(after);
    EXPECT_EQ(world.Routines().Count(), 0);
}

}  // namespace
}  // namespace plunge
