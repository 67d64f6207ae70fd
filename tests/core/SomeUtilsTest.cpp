#include "core/SomeUtils.h"

#include "engine/scene/Prefab.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

struct Target : Component {};

struct SomeUtilsTest : ::testing::Test {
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

TEST_F(SomeUtilsTest, FiresOnceAfterItsTimeInTheRoutineStep) {
    SomeUtils::timer(*target, 0.5f, Count());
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
    prefab.Root().GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    prefab.AddChild("spark");
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    GameObject& copy = SomeUtils::clone(prefab.Root(), parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(-1.0f, -2.0f, -3.0f));
    EXPECT_NE(copy.GetTransform().Find("spark"), nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

}  // namespace
}  // namespace plunge
