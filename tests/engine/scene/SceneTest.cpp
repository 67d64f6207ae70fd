/*
 * Checks the scene's life cycle: hook order, activation, destruction, copying, parenting and
 * lookups. Most tests attach hook loggers to a small tree, step the world and compare the log
 * entry by entry. Others read transforms or lookup results directly. Objects made before Boot wake
 * in it; those made later on an active object wake as the component is added, and Start waits for
 * a step.
 */
#include "engine/scene/Prefab.h"
#include "engine/world/World.h"
#include "support/HookLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using test::HookLog;
using ::testing::ElementsAre;

// Keeps the entries of one hook, in order. The dot in the suffix matters: "Update" matches
// "a.Update" but not "a.LateUpdate" or "a.FixedUpdate".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& entry : log) {
        if (entry.ends_with("." + hook)) out.push_back(entry);
    }
    return out;
}

TEST(Scene, FrameOrderAndStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& a = world.GetScene().CreateObject("a");
    a.AddComponent<HookLog>(log, "a");
    world.Boot();
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    log.clear();
    world.Step(2);  // 2 frames of 1/60 s: the second holds the first 0.02 s fixed step
    EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Scene, SceneOrderIsDepthFirstParentBeforeChildren) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    Scene& scene = world.GetScene();
    auto& root = scene.CreateObject("root");
    auto& child = scene.CreateObject("child", &root.GetTransform());
    // Loggers are added in the order grandchild, child, sibling, root, so the expected result can
    // come from the tree alone and not from the order of adding.
    scene.CreateObject("grandchild", &child.GetTransform()).AddComponent<HookLog>(log, "grandchild");
    child.AddComponent<HookLog>(log, "child");
    scene.CreateObject("sibling").AddComponent<HookLog>(log, "sibling");
    root.AddComponent<HookLog>(log, "root");
    world.Boot();
    world.Step(1);
    EXPECT_THAT(Only(log, "Update"), ElementsAre("root.Update", "child.Update", "grandchild.Update", "sibling.Update"));
}

TEST(Scene, DeactivationRunsOnDisableAndStopsUpdatesForTheSubtree) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    Scene& scene = world.GetScene();
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<HookLog>(log, "child");
    world.Boot();
    world.Step(1);
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag stays set while its parent is off, which is why switching the parent
    // back on is enough to revive it.
    EXPECT_TRUE(child.ActiveSelf());
    world.Step(3);
    EXPECT_THAT(log, ElementsAre("child.OnDisable"));
    log.clear();
    parent.SetActive(true);
    world.Step(1);
    // Awake and Start happen once only.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "child.OnEnable");
    EXPECT_TRUE(Only(log, "Awake").empty());
    EXPECT_TRUE(Only(log, "Start").empty());
    EXPECT_THAT(Only(log, "Update"), ElementsAre("child.Update"));
}

// A component added to an inactive object runs no hook until the object is switched on, and then
// Awake comes before OnEnable.
TEST(Scene, ObjectMadeInactiveWakesWhenFirstActivated) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    world.Boot();
    auto& holder = world.GetScene().CreateObject("holder");
    holder.SetActive(false);
    holder.AddComponent<HookLog>(log, "late");
    EXPECT_TRUE(log.empty());
    holder.SetActive(true);
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable"));
}

// Switches another object on from its own Update.
class Switcher : public Component {
public:
    explicit Switcher(GameObject& target) : _target(&target) {}
    void Update() override { _target->SetActive(true); }

private:
    GameObject* _target;
};

TEST(Scene, AnObjectSwitchedBackOnDuringAPhaseGetsThatPhaseLaterInOrder) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    world.Boot();
    auto& first = world.GetScene().CreateObject("first");
    auto& second = world.GetScene().CreateObject("second");
    second.AddComponent<HookLog>(log, "second");
    world.Step(1);  // second has started
    second.SetActive(false);
    // The switcher's object comes before "second" in scene order, so it switches "second" on
    // before the Update pass gets there. Start is already behind "second", leaving Update as the
    // hook to look for.
    first.AddComponent<Switcher>(second);
    log.clear();
    world.Step(1);
    EXPECT_THAT(Only(log, "Update"), ElementsAre("second.Update"));
}

TEST(Scene, DestroyInsideAHookTakesEffectAtOnce) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    Scene& scene = world.GetScene();
    auto& victim = scene.CreateObject("victim");
    auto& killer = scene.CreateObject("killer");
    auto& killerLog = killer.AddComponent<HookLog>(log, "killer");
    auto& victimLog = victim.AddComponent<HookLog>(log, "victim");
    // Handles turn dead as soon as Destroy returns, although the memory stays until the end of the
    // frame.
    Handle<GameObject> victimHandle = victim.GetHandle();
    Handle<Component> victimComponent = HandleOf<Component>(&victimLog);
    // Killer runs after the victim in scene order; it destroys the victim and itself.
    killerLog.onUpdate = [&](HookLog& self) {
        scene.Destroy(victim);
        EXPECT_FALSE(victimHandle.Alive());
        EXPECT_FALSE(victimComponent.Alive());
        EXPECT_EQ(scene.Find("victim"), nullptr);
        // The hook destroys the object it is running on. This works because the memory is kept
        // until the frame ends, so the running hook still has a valid object to return through.
        scene.Destroy(self.GetGameObject());
    };
    world.Boot();
    world.Step(1);
    EXPECT_THAT(log, ElementsAre("victim.Awake", "victim.OnEnable", "killer.Awake", "killer.OnEnable",
                                 "victim.Start", "killer.Start", "victim.Update", "killer.Update",
                                 "victim.OnDisable", "victim.OnDestroy", "killer.OnDisable", "killer.OnDestroy"));
    log.clear();
    world.Step(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scene.Roots().empty());  // freed at the end of the frame
}

// Woken after the frame's last Start pass (here in Update) and gone in the same frame: the start
// queue must not hold it when its memory goes at the end of the frame.
TEST(Scene, AComponentQueuedToStartAndFreedInOneFrameIsNeverStarted) {
    enum class Gone { Object, Component, UnderADestroyedParent };
    for (const Gone gone : {Gone::Object, Gone::Component, Gone::UnderADestroyedParent}) {
        std::vector<std::string> log;  // outlives the world, whose teardown still logs
        World world;
        Scene& scene = world.GetScene();
        auto& doomed = scene.CreateObject("doomed");
        auto& sleeper = scene.CreateObject("sleeper");
        sleeper.SetActive(false);
        auto& sleeperLog = sleeper.AddComponent<HookLog>(log, "sleeper");
        auto& waker = scene.CreateObject("waker").AddComponent<HookLog>(log, "waker");
        bool woken = false;
        waker.onUpdate = [&](HookLog&) {
            // The world steps three times, but the objects are freed after the first. Without this
            // guard the later updates would use dangling references.
            if (woken) return;
            woken = true;
            sleeper.SetActive(true);
            switch (gone) {
                case Gone::Object: scene.Destroy(sleeper); break;
                case Gone::Component: scene.Destroy(sleeperLog); break;
                case Gone::UnderADestroyedParent:
                    scene.Destroy(doomed);
                    // The parent is already destroyed but its memory remains until the frame ends.
                    // The sleeper is never destroyed itself; it goes because it now hangs below
                    // that parent.
                    sleeper.GetTransform().SetParent(&doomed.GetTransform());
                    break;
            }
        };
        world.Boot();
        world.Step(3);
        EXPECT_THAT(Only(log, "Start"), ElementsAre("waker.Start")) << static_cast<int>(gone);
    }
}

TEST(Scene, DestroyDuringAwakeStopsTheRest) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    world.Boot();
    auto& object = world.GetScene().CreateObject("short");
    object.SetActive(false);
    auto& first = object.AddComponent<HookLog>(log, "first");
    object.AddComponent<HookLog>(log, "second");
    // Destroying the object from the first Awake keeps the second component from waking, so it
    // logs nothing at all. The first was never enabled, so it gets OnDestroy without OnDisable.
    first.onAwake = [&](HookLog& self) { self.GetScene().Destroy(self.GetGameObject()); };
    object.SetActive(true);
    EXPECT_THAT(log, ElementsAre("first.Awake", "first.OnDestroy"));
}

struct Marker : Component {
    Transform* pointsAt = nullptr;
    int value = 0;
    // A plain copy of the pointer would still lead into the template. The map turns it into the
    // matching transform of the new tree.
    void RemapReferences(const CloneMap& map) override { pointsAt = map.Map(pointsAt); }
};

TEST(Scene, InstantiateCopiesTheTemplateTreeAndRemapsReferences) {
    World world;
    Scene& scene = world.GetScene();
    Prefab prefab(scene, "thing");
    prefab.Root().GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    GameObject& tip = prefab.AddChild("tip");
    tip.SetLayer(9);
    auto& marker = prefab.Root().AddComponent<Marker>();
    marker.pointsAt = &tip.GetTransform();
    marker.value = 7;
    world.Boot();

    GameObject& first = scene.Instantiate(prefab.Root());
    GameObject& second = scene.Instantiate(prefab.Root());
    EXPECT_NE(&first, &second);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    auto* copied = first.GetComponent<Marker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // Must be the copy's own "tip", found by name below the new root, not the template's.
    EXPECT_EQ(copied->pointsAt, first.GetTransform().Find("tip"));
    EXPECT_EQ(first.GetTransform().Find("tip")->GetGameObject().Layer(), 9);
    EXPECT_FALSE(prefab.Root().ActiveInHierarchy());  // the template never wakes
}

TEST(Scene, SetParentKeepsWorldPlacementWhenAsked) {
    World world;
    Scene& scene = world.GetScene();
    auto& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& child = scene.CreateObject("child");
    child.GetTransform().SetPosition({12.0f, 4.0f, 0.0f});

    // Keeping the world position means solving for the local one: (12 - 10) / 2 = 1 and 4 / 2 = 2,
    // from the parent's offset and scale.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(12.0f, 4.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(child.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);

    // Without keeping placement the local values stay as they are, so (1, 2, 0) becomes the world
    // position.
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
}

// Forward is +Z at rest. Turning it 30 degrees about +X gives (0, -sin 30, cos 30), hence y =
// -0.5; a flipped sign convention would give +0.5.
TEST(Scene, PositiveRotationAboutRightTipsForwardDown) {
    World world;
    auto& object = world.GetScene().CreateObject("diver");
    object.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    const glm::vec3 forward = object.GetTransform().Forward();
    EXPECT_LT(forward.y, 0.0f);
    EXPECT_NEAR(forward.y, -0.5f, 1e-5f);
}

TEST(Scene, LookupsSkipInactiveUnlessAsked) {
    World world;
    Scene& scene = world.GetScene();
    auto& root = scene.CreateObject("root");
    auto& hidden = scene.CreateObject("hidden", &root.GetTransform());
    auto& marker = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    // The search upwards begins at the object itself, so the marker on "hidden" is found without
    // going to its parent.
    EXPECT_EQ(hidden.GetComponentInParent<Marker>(true), &marker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
}

}  // namespace
}  // namespace plunge
