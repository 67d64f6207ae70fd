// One fixed step of the same small world, through the engine and straight on Bullet: a body
// of 8 colliders, 30 static boxes, 5 triggers and 20 cubes resting on a plane.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "support/AllocationProbe.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <memory>
#include <vector>

namespace plunge::bench {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 200;
constexpr int kCubes = 20;
constexpr int kStatics = 30;
constexpr int kTriggers = 5;

// Lays the cubes out five to a row, two units apart: i = 7 is column 2, row 1, so (0, 0.5, -1).
// With a one-unit edge and the plane's top at y = 0, a centre at 0.5 starts each cube at rest
// rather than falling.
glm::vec3 CubePosition(int i) { return {-4.0f + 2.0f * (i % 5), 0.5f, -3.0f + 2.0f * (i / 5)}; }
glm::vec3 StaticPosition(int i) { return {-15.0f + 1.0f * i, 0.5f, 12.0f}; }
glm::vec3 TriggerPosition(int i) { return CubePosition(i * 4); }
glm::vec3 CompoundPosition() { return {8.0f, 0.2f, 0.0f}; }
// The low three bits of i choose the sign on x, y and z: i = 5 gives (0.2, -0.2, 0.2). With
// kPartSize at 0.4 the eight parts meet face to face as one cube of edge 0.8.
glm::vec3 CompoundPart(int i) { return {(i & 1) ? 0.2f : -0.2f, (i & 2) ? 0.2f : -0.2f, (i & 4) ? 0.2f : -0.2f}; }
constexpr float kPartSize = 0.4f;

// Sits on the cubes, not on the zones, so the engine side has listeners to serve in its step.
class TriggerCounter : public Component, public PhysicsListener {
public:
    void OnTriggerEnter(Collider&) override { ++entered; }
    int entered = 0;
};

// The engine's side of the comparison. Positions come from the helpers shared with BulletWorld; a
// change to a size, count or offset here must be made there too, or the two no longer do the same
// work.
struct EngineWorld {
    EngineWorld() {
        world.Boot();
        Scene& scene = world.GetScene();
        GameObject& plane = scene.CreateObject("plane");
        plane.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        // BoxCollider takes full edge lengths, whereas btBoxShape below takes half extents: 40 x 1
        // x 40 here is 20, 0.5, 20 there.
        plane.AddComponent<BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
        for (int i = 0; i < kStatics; ++i) {
            GameObject& wall = scene.CreateObject("static");
            // Raised by 2, the boxes span y from 2.1 to 2.9, so they never touch the plane;
            // BulletWorld adds the same offset.
            wall.GetTransform().SetLocalPosition(StaticPosition(i) + glm::vec3(0.0f, 2.0f, 0.0f));
            wall.AddComponent<BoxCollider>(glm::vec3(0.8f));
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject& zone = scene.CreateObject("trigger");
            zone.GetTransform().SetLocalPosition(TriggerPosition(i));
            zone.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
        }
        for (int i = 0; i < kCubes; ++i) {
            GameObject& cube = scene.CreateObject("cube");
            cube.GetTransform().SetLocalPosition(CubePosition(i));
            cube.AddComponent<BoxCollider>(glm::vec3(1.0f));
            bodies.push_back(&cube.AddComponent<Rigidbody>());
            cube.AddComponent<TriggerCounter>();
        }
        GameObject& compound = scene.CreateObject("compound");
        compound.GetTransform().SetLocalPosition(CompoundPosition());
        bodies.push_back(&compound.AddComponent<Rigidbody>());
        for (int i = 0; i < 8; ++i) {
            // The parts get colliders but no Rigidbody of their own; they are children of the
            // object that carries the one body.
            GameObject& part = scene.CreateObject("part", &compound.GetTransform());
            part.GetTransform().SetLocalPosition(CompoundPart(i));
            part.AddComponent<BoxCollider>(glm::vec3(kPartSize));
        }
    }
    void Step(bool keepAwake) {
        if (keepAwake) {
            for (Rigidbody* body : bodies) body->WakeUp();
        }
        physics.FixedStep(kStep);
    }

    World world;
    // Declared after world, which it is built on, and ready before the constructor body adds the
    // first collider.
    PhysicsWorld physics{world};
    std::vector<Rigidbody*> bodies;
};

// The same layout on bare Bullet. Bullet keeps raw pointers to shapes, objects and its own
// helpers, so this struct owns them all and its member order matters.
struct BulletWorld {
    BulletWorld()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), cube(btVector3(0.5f, 0.5f, 0.5f)),
          plane(btVector3(20.0f, 0.5f, 20.0f)), wall(btVector3(0.4f, 0.4f, 0.4f)), zone(btVector3(1.0f, 1.0f, 1.0f)),
          part(btVector3(kPartSize / 2, kPartSize / 2, kPartSize / 2)) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        AddStatic(plane, btVector3(0.0f, -0.5f, 0.0f));
        for (int i = 0; i < kStatics; ++i) {
            const glm::vec3 p = StaticPosition(i) + glm::vec3(0.0f, 2.0f, 0.0f);
            AddStatic(wall, btVector3(p.x, p.y, p.z));
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            const glm::vec3 p = TriggerPosition(i);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            object->setCollisionShape(&zone);
            // Contacts with a zone are still found, but push nothing; Step recognises zones by
            // this flag.
            object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Static: no pairs with the plane or the other statics.
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(object.get());
            objects.push_back(std::move(object));
        }
        btVector3 inertia;
        // Bullet does not work out a body's inertia from its mass, so it is passed in. For a cube
        // of mass 1 and edge 1 it is (1 + 1) / 12, about 0.167 on each axis.
        cube.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kCubes; ++i) {
            const glm::vec3 p = CubePosition(i);
            AddBody(cube, 1.0f, inertia, btVector3(p.x, p.y, p.z));
        }
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 p = CompoundPart(i);
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), &part);
        }
        // Must follow the loop above, since the compound's inertia is taken from the bounds of its
        // children.
        compound.calculateLocalInertia(1.0f, inertia);
        const glm::vec3 c = CompoundPosition();
        AddBody(compound, 1.0f, inertia, btVector3(c.x, c.y, c.z));
        // Sized once here so that Step only overwrites the poses and allocates nothing for them.
        poses.resize(bodies.size());
    }
    // Members are destroyed in reverse order, so objects would go before world and leave it with
    // dangling pointers. Taking each object out first prevents that.
    ~BulletWorld() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at) {
        // Mass 0 is how Bullet marks a body as static. With no motion state, the pose comes from
        // m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
    }
    void AddBody(btCollisionShape& shape, float mass, const btVector3& inertia, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        // The raw pointer is taken before the move below, which leaves body null.
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
    }
    // A step as a game would use it: step, read the poses back, look for trigger touches.
    void Step(bool keepAwake) {
        if (keepAwake) {
            // Forcing activation also resets Bullet's sleep timer, so a resting body never gathers
            // enough quiet time to fall asleep.
            for (btRigidBody* body : bodies) body->activate(true);
        }
        // Zero substeps makes Bullet advance by exactly kStep, once. With its default 1/60 s
        // substeps, 0.02 s would be 1.2 of them, and some calls would do two steps' work.
        world.stepSimulation(kStep, 0);
        for (std::size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
        triggerTouches = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold lasts as long as the bounding boxes overlap, so it can exist with no
            // contact in it.
            if (manifold->getNumContacts() == 0) continue;
            if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse()) ++triggerTouches;
        }
    }

    // The world is constructed from pointers to the four members before it, so they must be
    // declared first and outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape cube, plane, wall, zone, part;
    btCompoundShape compound;
    // Owns every body and zone; bodies and triggers only borrow from it. The shapes above are
    // declared earlier and so outlive the objects using them.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    std::vector<btCollisionObject*> triggers;
    std::vector<btTransform> poses;
    int triggerTouches = 0;
};

// Scene here is a template parameter, hiding the engine's class of that name: any type with a
// default constructor and Step(bool) fits.
template <typename Scene>
void StepBenchmark(benchmark::State& state) {
    const bool keepAwake = state.range(0) != 0;
    Scene scene;
    // 200 steps are 4 s of simulated time: contacts settle, and bodies left alone can pass
    // Bullet's default 2 s of rest before sleep. Both counts start after this, so building and
    // settling stay out of them.
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step(keepAwake);
    const std::uint64_t bulletBefore = BulletAllocationCount();
    AllocationProbe probe;
    for (auto _ : state) scene.Step(keepAwake);
    probe.Report(state);
    state.counters["bullet_allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(BulletAllocationCount() - bulletBefore) / static_cast<double>(state.iterations()));
}

void BM_PhysicsStep_Engine(benchmark::State& state) { StepBenchmark<EngineWorld>(state); }
void BM_PhysicsStep_Bullet(benchmark::State& state) { StepBenchmark<BulletWorld>(state); }

// Both in turn in one loop, so machine noise hits them alike; reports engine / Bullet.
void BM_PhysicsStep_Ratio(benchmark::State& state) {
    const bool keepAwake = state.range(0) != 0;
    EngineWorld engine;
    BulletWorld bullet;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        engine.Step(keepAwake);
        bullet.Step(keepAwake);
    }
    // Fifty steps per clock reading keep the cost of the clock itself small beside the work
    // measured.
    constexpr int kBatch = 50;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bulletTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) engine.Step(keepAwake);
        // One reading ends the engine's batch and starts Bullet's, so no time falls between them.
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) bullet.Step(keepAwake);
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    // Each iteration runs a batch per world, so 10 iterations make 500 steps of each.
    const double steps = static_cast<double>(state.iterations()) * kBatch;
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / steps;
    const double bulletUs = std::chrono::duration<double, std::micro>(bulletTime).count() / steps;
    state.counters["engine_us"] = engineUs;
    state.counters["bullet_us"] = bulletUs;
    // Above 1 the engine is slower: 12 us against 10 us gives 1.2. The benchmark's own time covers
    // both batches together, so these counters are the figures to read.
    state.counters["ratio"] = engineUs / bulletUs;
}

// Argument 1: bodies kept awake every step; 0: left to fall asleep while resting.
BENCHMARK(BM_PhysicsStep_Engine)->Arg(1)->Arg(0);
BENCHMARK(BM_PhysicsStep_Bullet)->Arg(1)->Arg(0);
BENCHMARK(BM_PhysicsStep_Ratio)->Arg(1)->Arg(0);

}  // namespace
}  // namespace plunge::bench
