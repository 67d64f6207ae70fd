/*
 * Checks that the game's timer and clone helpers behave as expected on a real World that is
 * stepped frame by frame.
 */
#include "core/SomeUtils.h"

#include "engine/scene/Prefab.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

// An empty component, there only because the timer needs one to be attached to.
struct Target : Component {};

// The delay itself is the engine's (its tests are there): this holds only that the game's
// name reaches it.
struct SomeUtilsTest : ::testing::Test {
    World world;
    Target* target = nullptr;

    void SetUp() override {
        target = &world.GetScene().CreateObject("target").AddComponent<Target>();
        world.Boot();
    }
};

TEST_F(SomeUtilsTest, TimerFiresOnceAfterItsTime) {
    int calls = 0;
    SomeUtils::timer(*target, 0.5f, [&calls] { ++calls; });
    // At 60 frames a second, 0.5 s is 30 frames, so frame 29 is the last one without a call.
    world.Step(29);
    EXPECT_EQ(calls, 0);
    world.Step(1);  // frame 30 = 0.5 s
    EXPECT_EQ(calls, 1);
    world.Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SomeUtilsTest, CloneIsAPlainCopyUnderTheParentAtItsWorldOrigin) {
    Scene& scene = world.GetScene();
    Prefab prefab(scene, "effect");
    // An offset that must not show up in the copy, whose world position is zero.
    prefab.Root().GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    prefab.AddChild("spark");
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    GameObject& copy = SomeUtils::clone(prefab.Root(), parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0.0f));
    // With the parent at (1, 2, 3), a world position of zero needs the local position 0 - (1, 2,
    // 3).
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(-1.0f, -2.0f, -3.0f));
    EXPECT_NE(copy.GetTransform().Find("spark"), nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

}  // namespace
}  // namespace plunge
