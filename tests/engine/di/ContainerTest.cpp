/*
 * Checks the container that builds and connects a world's services, and when it does so relative
 * to the scene's components. The fixture binds a journal, Audio and Manager; each of these
 * services, and the Panel component, writes a line to the journal at its life-cycle steps, so the
 * order of calls can be compared as one list. Bindings are made before Boot, which injects, wakes
 * and initializes. The last test uses bare containers to show how missing and circular
 * dependencies fail.
 */
#include "engine/scene/Prefab.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge {
namespace {

using ::testing::ElementsAre;

struct Journal {
    std::vector<std::string> entries;
};

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual std::string Name() const = 0;
};

// Built first, so the others can rely on it.
class Audio final : public ISoundPlayer, public IInitializable, public IDisposable {
public:
    // Takes its dependency in the constructor, where Manager is default-built and filled through
    // Inject; the tests cover both ways.
    explicit Audio(Resolver& resolver) : _journal(&resolver.Resolve<Journal>()) {}
    std::string Name() const override { return "audio"; }
    void Initialize() override { _journal->entries.push_back("Audio.Initialize"); }
    void Dispose() override { _journal->entries.push_back("Audio.Dispose"); }

private:
    Journal* _journal;
};

class Manager final : public IInitializable, public IDisposable {
public:
    // Get picks the binding from the pointer's type. Both pointers are null until this has run, so
    // Initialize and Dispose rely on it coming first.
    void Inject(Resolver& resolver) {
        resolver.Get(_journal);
        resolver.Get(_sound);
    }
    void Initialize() override { _journal->entries.push_back("Manager.Initialize " + _sound->Name()); }
    void Dispose() override { _journal->entries.push_back("Manager.Dispose"); }

private:
    Journal* _journal = nullptr;
    ISoundPlayer* _sound = nullptr;
};

// A scene component that must have its collaborators before it wakes.
struct Panel : Component {
    Journal* journal = nullptr;
    ISoundPlayer* sound = nullptr;
    void Inject(Resolver& resolver) override {
        resolver.Get(journal);
        resolver.Get(sound);
        journal->entries.push_back("Panel.Inject");
    }
    // Uses both pointers, so waking before injection would dereference null and not merely log in
    // the wrong order.
    void Awake() override { journal->entries.push_back("Panel.Awake " + sound->Name()); }
    void Start() override { journal->entries.push_back("Panel.Start"); }
};

struct ContainerTest : ::testing::Test {
    // Declared before the world, so it outlives the bound objects that keep a pointer to it.
    Journal journal;
    World world;
    void SetUp() override {
        Container& container = world.GetContainer();
        container.BindInstance<Journal>(journal);
        // Binding order is part of what is tested: Audio before Manager sets the order of
        // Initialize, and Dispose runs in reverse.
        container.BindInterfacesAndSelfTo<Audio, ISoundPlayer>();
        container.BindInterfacesAndSelfTo<Manager>();
    }
};

// The panel joins the scene before Boot, so its Inject and Awake come ahead of the services'
// Initialize. Start waits until every Initialize is done, and appears once however far the world
// is stepped.
TEST_F(ContainerTest, InjectsBeforeAwakeAndInitializesOnceInBindingOrderBeforeAnyStart) {
    world.GetScene().CreateObject("panel").AddComponent<Panel>();
    world.Boot();
    world.Step(3);
    world.Shutdown();
    EXPECT_THAT(journal.entries,
                ElementsAre("Panel.Inject", "Panel.Awake audio", "Audio.Initialize", "Manager.Initialize audio",
                            "Panel.Start", "Manager.Dispose", "Audio.Dispose"));
}

TEST_F(ContainerTest, InstantiatedPrefabIsInjectedBeforeItWakes) {
    world.Boot();
    Prefab prefab(world.GetScene(), "panelPrefab");
    prefab.AddChild("inner").AddComponent<Panel>();
    // Drops what Boot and building the prefab wrote, so the two entries expected below come from
    // the copy alone. Start is absent because the world is not stepped.
    journal.entries.clear();
    GameObject& copy = world.GetContainer().InstantiatePrefab(prefab);
    EXPECT_THAT(journal.entries, ElementsAre("Panel.Inject", "Panel.Awake audio"));
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
}

// The reference found by interface must point into the same Audio object, and Journal must be the
// fixture's own instance, not a copy. TryResolve returns null for a type without a binding, where
// Resolve throws.
TEST_F(ContainerTest, ResolvesByClassAndInterfaceToTheSameInstance) {
    world.Boot();
    Container& container = world.GetContainer();
    EXPECT_EQ(static_cast<ISoundPlayer*>(&container.Resolve<Audio>()), &container.Resolve<ISoundPlayer>());
    EXPECT_EQ(&container.Resolve<Journal>(), &journal);
    EXPECT_EQ(container.TryResolve<Panel>(), nullptr);
}

struct NeedsMissing {
    struct Absent {};
    explicit NeedsMissing(Resolver& r) { r.Resolve<Absent>(); }
};
struct LoopA;
struct LoopB {
    explicit LoopB(Resolver& r);
};
struct LoopA {
    explicit LoopA(Resolver& r) { r.Resolve<LoopB>(); }
};
// Defined after LoopA, so that the type is complete where it is resolved.
LoopB::LoopB(Resolver& r) { r.Resolve<LoopA>(); }

// Binding succeeds in both blocks; the error comes from ResolveAll, when the constructors ask for
// what they need. LoopA asks for LoopB, which asks for LoopA again, and this must end in a
// ResolveError naming the cycle instead of endless recursion.
TEST(Container, MissingBindingsAndCyclesFailWithAMessage) {
    {
        Container container;
        container.BindInterfacesAndSelfTo<NeedsMissing>();
        EXPECT_THROW(container.ResolveAll(), ResolveError);
    }
    {
        Container container;
        container.BindInterfacesAndSelfTo<LoopA>();
        container.BindInterfacesAndSelfTo<LoopB>();
        try {
            container.ResolveAll();
            FAIL() << "a cycle must not resolve";
        } catch (const ResolveError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("cycle"));
        }
    }
}

}  // namespace
}  // namespace plunge
