// What the engine does during play allocates nothing once the game has loaded: routines, tweens
// and pooled copies, each counted on its own so a regression names its part.
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabPool.h"
#include "engine/tween/Sequence.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace plunge::bench {
namespace {

// One second at 60 frames a second, well past the longest wait or tween here: 0.2 s is 12 frames.
constexpr int kFrames = 60;

class Idle : public Component {};

// The counter is held by reference across the waits, so it must outlive the routine; the test's
// local does, as all four finish within its steps.
Routine Wait(int& finished) {
    co_await WaitForSeconds{0.1f};
    co_await NextFrame{};
    ++finished;
}

class AllocationFree : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef PLUNGE_SANITIZED
        GTEST_SKIP() << "the sanitizers replace the allocator, so the counting hooks do not see every allocation";
#endif
        owner = &world.GetScene().CreateObject("owner").AddComponent<Idle>();
        world.Boot();
        // One frame is run ahead of the tests, so first-frame work falls outside their counts.
        world.Step();
    }

    World world;
    Idle* owner = nullptr;
};

TEST_F(AllocationFree, RoutinesStartedInPlay) {
    int finished = 0;
    // Read before the routines are created, so making them counts as well as running them.
    const std::uint64_t before = AllAllocationCount();
    for (int i = 0; i < 4; ++i) owner->StartRoutine(Wait(finished));
    world.Step(kFrames);
    EXPECT_EQ(AllAllocationCount() - before, 0u);
    // Guards the zero above: it would also hold if no routine had run.
    EXPECT_EQ(finished, 4);
}

TEST_F(AllocationFree, TweensAndSequencesMadeInPlay) {
    Transform& transform = owner->GetTransform();
    int completed = 0;
    const std::uint64_t before = AllAllocationCount();
    DOScale(transform, 2.0f, 0.2f);
    DOLocalMove(transform, glm::vec3(1.0f), 0.2f).SetRelative();
    // The second insert starts at 0.1 s, as the first ends, and runs 0.1 s, so the sequence
    // completes at 0.2 s, once.
    world.Tweens()
        .CreateSequence()
        .Insert(0.0f, DOScale(transform, 3.0f, 0.1f))
        .Insert(0.1f, DOMove(transform, glm::vec3(2.0f), 0.1f))
        .OnComplete([counter = &completed] { ++*counter; });
    world.Step(kFrames);
    EXPECT_EQ(AllAllocationCount() - before, 0u);
    EXPECT_EQ(completed, 1);
}

TEST_F(AllocationFree, CopiesTakenFromAPool) {
    Prefab prefab(world.GetScene(), "effect");
    prefab.AddChild("part").AddComponent<Idle>();
    prefab.Root().AddComponent<Idle>();
    PrefabPool pool(prefab.Root(), 3);
    pool.Refill();
    std::size_t objects = 0;
    std::size_t components = 0;
    // Room reports how many objects and components to make room for, and the scene reserves them
    // before the count starts. The loop then takes 3 copies, as many as the pool was made with.
    pool.Room(objects, components);
    world.GetScene().Reserve(objects, components);
    const std::uint64_t before = AllAllocationCount();
    for (int i = 0; i < 3; ++i) pool.Instantiate();
    world.Step();
    EXPECT_EQ(AllAllocationCount() - before, 0u);
}

}  // namespace
}  // namespace plunge::bench
