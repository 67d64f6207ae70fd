/*
 * Checks that finger events queued on a world's FingerSource wait for the next step and then reach
 * subscribers between FixedUpdate and Update. The first case reads that order from one log, shared
 * by a component and a subscriber. The second queues a whole gesture with stray events mixed in,
 * and looks at which ones come through and what each Finger keeps about its start.
 */
#include "engine/world/World.h"
#include "support/HookLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using ::testing::ElementsAre;

TEST(FingerSource, QueuedEventsArriveInTheFingerStepBeforeUpdate) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    world.GetScene().CreateObject("o").AddComponent<test::HookLog>(log, "o");
    world.Boot();
    world.Step(1);
    FingerSource& fingers = world.Fingers();
    fingers.onFingerDown.Subscribe([&](const Finger& f) {
        log.push_back("down " + std::to_string(int(f.screenPosition.x)) + "," + std::to_string(int(f.screenPosition.y)));
    });
    fingers.QueueDown({540.0f, 960.0f});
    EXPECT_FALSE(fingers.IsDown());
    // Drops what Boot and the first step logged, so the exact match below covers a single step.
    log.clear();
    world.Step(1);
    EXPECT_THAT(log, ElementsAre("o.FixedUpdate", "down 540,960", "o.Update", "o.LateUpdate"));
    EXPECT_TRUE(fingers.IsDown());
}

TEST(FingerSource, TracksTheGestureAndAsksTheInterfaceWhereItIs) {
    World world;
    world.Boot();
    FingerSource& fingers = world.Fingers();
    // The top half of the screen is interface.
    fingers.SetHitTest([](glm::vec2 p) { return p.y > 960.0f; });
    std::vector<Finger> downs, moves, ups;
    fingers.onFingerDown.Subscribe([&](const Finger& f) { downs.push_back(f); });
    fingers.onFingerMove.Subscribe([&](const Finger& f) { moves.push_back(f); });
    fingers.onFingerUp.Subscribe([&](const Finger& f) { ups.push_back(f); });

    fingers.QueueMove({10.0f, 10.0f});  // no finger down: nothing
    fingers.QueueUp({10.0f, 10.0f});
    fingers.QueueDown({100.0f, 1500.0f});
    fingers.QueueDown({100.0f, 1500.0f});  // a second down without an up is noise
    fingers.QueueMove({100.0f, 200.0f});
    fingers.QueueUp({120.0f, 220.0f});
    world.Step(1);

    ASSERT_EQ(downs.size(), 1u);
    EXPECT_TRUE(downs[0].startedOverGui);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].startedOverGui);
    // The start flag is fixed by the down at y 1500, above the 960 line, while this one follows
    // the current point at y 200.
    EXPECT_FALSE(moves[0].isOverGui);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].screenPosition, glm::vec2(120.0f, 220.0f));
    EXPECT_EQ(ups[0].startScreenPosition, glm::vec2(100.0f, 1500.0f));
    EXPECT_FALSE(fingers.IsDown());
}

}  // namespace
}  // namespace plunge
