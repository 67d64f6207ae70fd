/*
 * Checks a pool that copies a prefab ahead of need and hands the copies out as new instances.
 * Refill stocks the pool, Instantiate takes a copy from it, and the hook log shows when a copy
 * really comes to life. Refill is called by hand after the world has booted.
 */
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabPool.h"
#include "engine/world/World.h"
#include "support/HookLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using test::HookLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Once-only state, as the game keeps it (a splash that plays once): a new instance starts clear.
class Once : public Component {
public:
    bool used = false;
};

TEST(PrefabPool, CopiesMadeAheadRunNoHooksUntilTaken) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    Scene& scene = world.GetScene();
    Prefab prefab(scene, "badge");
    prefab.Root().AddComponent<HookLog>(log, "badge");
    world.Boot();
    PrefabPool pool(prefab.Root(), 2);
    pool.Refill();
    world.Step();
    EXPECT_EQ(pool.Ready(), 2u);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(scene.Find("badge"), nullptr);  // out of the scene until taken
}

TEST(PrefabPool, ATakenCopyWakesAndStartsAsANewInstance) {
    std::vector<std::string> log;
    World world;
    Scene& scene = world.GetScene();
    Prefab prefab(scene, "badge");
    prefab.Root().GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    prefab.Root().AddComponent<HookLog>(log, "badge");
    prefab.Root().AddComponent<Once>();
    world.Boot();
    PrefabPool pool(prefab.Root(), 2);
    pool.Refill();

    // Awake and OnEnable run inside this call, while Start waits for the next step, as for an
    // object made directly.
    GameObject& first = pool.Instantiate();
    EXPECT_THAT(log, ElementsAre("badge.Awake", "badge.OnEnable"));
    world.Step();
    EXPECT_THAT(log, ElementsAre("badge.Awake", "badge.OnEnable", "badge.Start", "badge.Update", "badge.LateUpdate"));
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scene.Find("badge"), &first);

    first.GetComponent<Once>()->used = true;
    // Destroy and the step finish off the first instance before the refill. The flag set on it
    // must not turn up in the next copy, which would happen if used instances were put back into
    // stock.
    scene.Destroy(first);
    world.Step();
    pool.Refill();
    log.clear();
    GameObject& second = pool.Instantiate();
    EXPECT_FALSE(second.GetComponent<Once>()->used);
    EXPECT_THAT(log, ElementsAre("badge.Awake", "badge.OnEnable"));
}

TEST(PrefabPool, ADryPoolMakesTheCopyAtOnce) {
    World world;
    Scene& scene = world.GetScene();
    Prefab prefab(scene, "badge");
    world.Boot();
    PrefabPool pool(prefab.Root(), 1);
    pool.Refill();
    // The pool holds one copy. The first call takes it, so the second has to build its own, which
    // must be just as active, and the stock stays at zero.
    GameObject& first = pool.Instantiate();
    GameObject& second = pool.Instantiate();
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_EQ(pool.Ready(), 0u);
}

}  // namespace
}  // namespace plunge
