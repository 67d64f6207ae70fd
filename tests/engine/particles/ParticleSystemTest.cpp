/*
 * Drives particle systems through a headless world, step by step, and checks emission, ageing,
 * motion, lifetime and reuse of buffers. Each case sets up its systems, boots the world and then
 * steps whole frames of 1/60 s, so the expected numbers follow from frame counts. A particle is
 * born at age 0 in the step that emits it and starts to age in the next one, which is why several
 * cases take one step before they measure. The last case builds separate worlds to show that the
 * seed alone decides the outcome.
 */
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace plunge {
namespace {

constexpr float kFrame = World::kHeadlessFrameTime;
constexpr float kTolerance = 1e-4f;

// A world with the particle step; systems are added before Boot so playOnAwake starts them.
class ParticleSystemTest : public ::testing::Test {
protected:
    // No steady emission, one burst of `count` at the start, straight up the forward axis.
    ParticleSystem& AddBurst(GameObject& object, int count, float lifetime) {
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.emission.rateOverTime = 0.0f;
        system.emission.bursts = {ParticleBurst{0.0f, count}};
        system.main.startLifetime = lifetime;
        system.main.looping = false;
        system.main.duration = 1.0f;
        system.shape.radius = 0.0f;
        system.shape.angle = 0.0f;
        return system;
    }

    GameObject& Object(const char* name, GameObject* parent = nullptr) {
        return world.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }

    // The fixed seed makes each run draw the same values. The world comes before the step because
    // the step is built from it and must be destroyed first.
    World world{7};
    ParticleSystemsStep particles{world};
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnTheFirstStepAndRespectsTheLimit) {
    ParticleSystem& small = AddBurst(Object("small"), 12, 5.0f);
    ParticleSystem& capped = AddBurst(Object("capped"), 50, 5.0f);
    // The burst asks for 50, and the limit cuts it to 20 instead of refusing it whole.
    capped.main.maxParticles = 20;
    world.Boot();
    // Boot starts the systems but emits nothing; the burst needs a step.
    EXPECT_EQ(small.ParticleCount(), 0);
    world.Step(1);
    EXPECT_EQ(small.ParticleCount(), 12);
    EXPECT_EQ(capped.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, LaterBurstFiresWhenItsTimeComes) {
    ParticleSystem& system = AddBurst(Object("fx"), 3, 5.0f);
    system.emission.bursts.push_back(ParticleBurst{0.5f, 4});
    world.Boot();
    world.Step(29);  // 0.483 s
    EXPECT_EQ(system.ParticleCount(), 3);
    // 31 frames make 0.517 s, past the second burst at 0.5 s. The first three live for 5 s, so the
    // total is 3 + 4 = 7.
    world.Step(2);
    EXPECT_EQ(system.ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem& system = AddBurst(Object("fx"), 1, 1.0f);
    system.main.startColor = glm::vec4(0.5f, 1.0f, 1.0f, 1.0f);
    system.main.startSize = 2.0f;
    system.colorOverLifetime.enabled = true;
    // The colour over life multiplies the start colour, so red begins at 0.5 × 1 and fades from
    // there.
    system.colorOverLifetime.color.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)}};
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size.keys = {{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    world.Boot();
    world.Step(1);  // born, age 0
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_EQ(system.Particles()[0].color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    world.Step(15);  // a quarter of its life
    const Particle& particle = system.Particles()[0];
    EXPECT_NEAR(particle.age, 0.25f, kTolerance);
    EXPECT_NEAR(particle.color.x, 0.5f * 0.75f, kTolerance);
    EXPECT_NEAR(particle.color.y, 1.0f, kTolerance);
    EXPECT_NEAR(particle.color.w, 0.75f, kTolerance);
    // A quarter of the way is halfway between the size keys at 0 and 0.5, so the curve gives 0.75
    // and the size is 1.5.
    EXPECT_NEAR(particle.size, 2.0f * 0.75f, kTolerance);
    // 15 + 46 = 61 frames of age, just over the lifetime of 1 s.
    world.Step(46);
    EXPECT_EQ(system.ParticleCount(), 0) << "dead after its lifetime";
}

TEST_F(ParticleSystemTest, StoppedSystemStaysAliveUntilItsAndItsChildrensParticlesDie) {
    GameObject& parent = Object("fx");
    ParticleSystem& outer = parent.AddComponent<ParticleSystem>();
    outer.main.startLifetime = 0.5f;
    ParticleSystem& inner = Object("sparks", &parent).AddComponent<ParticleSystem>();
    inner.main.startLifetime = 1.0f;
    world.Boot();
    world.Step(30);
    ASSERT_GT(outer.ParticleCount(), 0);
    ASSERT_GT(inner.ParticleCount(), 0);
    // Stopping the parent stops emission in the child system as well, yet particles already born
    // live on.
    outer.Stop();
    EXPECT_FALSE(outer.IsPlaying());
    EXPECT_FALSE(inner.IsEmitting());
    EXPECT_TRUE(outer.IsAlive());
    const int left = inner.ParticleCount();
    world.Step(33);  // 0.55 s: the outer particles are gone, the inner ones are not
    // With false, only the system's own particles count; the default also asks the children.
    EXPECT_FALSE(outer.IsAlive(false));
    EXPECT_TRUE(outer.IsAlive());
    EXPECT_LE(inner.ParticleCount(), left) << "no new particles after Stop";
    // 33 + 30 = 63 frames are 1.05 s since Stop, longer than even the child's particles can live.
    world.Step(30);
    EXPECT_FALSE(outer.IsAlive());
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDurationAndLastParticle) {
    ParticleSystem& system = AddBurst(Object("fx"), 5, 0.5f);
    // Turns steady emission back on beside the burst, so particles are born right up to the end of
    // the cycle.
    system.emission.rateOverTime = 20.0f;
    world.Boot();
    world.Step(30);
    EXPECT_TRUE(system.IsEmitting());
    world.Step(31);  // past the 1 s cycle
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "playing while particles live";
    EXPECT_TRUE(system.IsAlive());
    // Another 0.517 s outlasts the 0.5 s lifetime of the last particle born.
    world.Step(31);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, SteadyRateEmitsPerSecondAndLoops) {
    ParticleSystem& system = Object("fx").AddComponent<ParticleSystem>();
    system.main.duration = 0.5f;  // two cycles a second
    // Longer than the test runs, so no particle dies and the count equals the number emitted.
    system.main.startLifetime = 10.0f;
    system.emission.rateOverTime = 30.0f;
    world.Boot();
    world.Step(60);
    // One second at 30 per second gives 30 across both cycles; the margin of one allows for
    // rounding at a frame's edge.
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    EXPECT_TRUE(system.IsEmitting());
}

TEST_F(ParticleSystemTest, NothingMovesOrIsBornAtTimeScaleZero) {
    ParticleSystem& system = Object("fx").AddComponent<ParticleSystem>();
    system.main.gravityModifier = 1.0f;
    world.Boot();
    world.Step(20);
    // A copy, since the system's own particles would change along with it and the comparison would
    // prove nothing.
    const std::vector<Particle> before(system.Particles().begin(), system.Particles().end());
    ASSERT_FALSE(before.empty());
    world.GetTime().SetTimeScale(0.0f);
    world.Step(30);
    ASSERT_EQ(system.ParticleCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system.Particles()[i].position, before[i].position);
        EXPECT_EQ(system.Particles()[i].age, before[i].age);
    }
    // The system's clock stands still too, at the 20 frames run before the pause.
    EXPECT_FLOAT_EQ(system.Time(), 20 * kFrame);
}

TEST_F(ParticleSystemTest, GravityModifierPullsInWorldSpaceAndStartSpeedPushesForward) {
    GameObject& object = Object("fx");
    object.GetTransform().SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));  // forward is +x
    ParticleSystem& system = AddBurst(object, 1, 5.0f);
    system.main.startSpeed = 2.0f;
    system.main.gravityModifier = 0.5f;
    system.main.simulationSpace = ParticleSimulationSpace::World;
    particles.gravity = glm::vec3(0.0f, -10.0f, 0.0f);
    world.Boot();
    world.Step(1);
    // The particle was born in the step before, so these 60 frames are exactly one second of
    // motion: gravity gives -10 × 0.5 × 1 = -5, and the start speed carries it 2 units along x.
    world.Step(60);
    const Particle& particle = system.Particles()[0];
    EXPECT_NEAR(particle.velocity.x, 2.0f, kTolerance);
    EXPECT_NEAR(particle.velocity.y, -5.0f, 1e-3f);
    EXPECT_NEAR(particle.position.x, 2.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalParticlesRideWithTheirObjectAndWorldParticlesStay) {
    GameObject& localObject = Object("local");
    ParticleSystem& local = AddBurst(localObject, 1, 5.0f);
    // With no speed of their own, particles can only appear to move because their object did.
    local.main.startSpeed = 0.0f;
    GameObject& worldObject = Object("world");
    ParticleSystem& inWorld = AddBurst(worldObject, 1, 5.0f);
    inWorld.main.startSpeed = 0.0f;
    inWorld.main.simulationSpace = ParticleSimulationSpace::World;
    world.Boot();
    world.Step(1);
    localObject.GetTransform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
    worldObject.GetTransform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
    world.Step(1);
    // Brings both systems into world space, so that a local and a world position can be compared.
    const auto worldPosition = [](const ParticleSystem& system) {
        return glm::vec3(system.SimulationToWorld() * glm::vec4(system.Particles()[0].position, 1.0f));
    };
    EXPECT_EQ(worldPosition(local), glm::vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(worldPosition(inWorld), glm::vec3(0.0f));
}

TEST_F(ParticleSystemTest, SphereShootsOutwardsAndConeStaysWithinItsAngle) {
    ParticleSystem& sphere = AddBurst(Object("sphere"), 40, 5.0f);
    sphere.shape.type = ParticleShapeType::Sphere;
    sphere.shape.radius = 1.0f;
    ParticleSystem& cone = AddBurst(Object("cone"), 40, 5.0f);
    cone.shape.radius = 1.0f;
    cone.shape.angle = 30.0f;
    world.Boot();
    world.Step(1);
    for (const Particle& particle : sphere.Particles()) {
        EXPECT_LE(glm::length(particle.position), 1.0f + kTolerance);
        // The dot product of two unit vectors is 1 when they point the same way, so each particle
        // must fly straight out from the centre.
        EXPECT_GT(glm::dot(glm::normalize(particle.position), glm::normalize(particle.velocity)), 1.0f - kTolerance);
    }
    for (const Particle& particle : cone.Particles()) {
        // Still at age 0, the particles have not left the cone's base, which lies in the plane z =
        // 0.
        EXPECT_NEAR(particle.position.z, 0.0f, kTolerance);
        // The z of a unit velocity is the cosine of its angle to forward, so 30 degrees at most
        // means about 0.866 at least.
        EXPECT_GE(glm::normalize(particle.velocity).z, std::cos(glm::radians(30.0f)) - kTolerance);
    }
}

TEST_F(ParticleSystemTest, DeactivationClearsAndPlayOnAwakeStartsAgain) {
    GameObject& object = Object("fx");
    ParticleSystem& system = AddBurst(object, 6, 5.0f);
    world.Boot();
    world.Step(2);
    // Kept to show after the restart that the particles live in the same memory.
    const Particle* pool = system.Particles().data();
    object.SetActive(false);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(particles.Count(), 0);
    object.SetActive(true);
    world.Step(1);
    // The burst fires afresh, so the system began again from time zero rather than resuming after
    // it.
    EXPECT_EQ(system.ParticleCount(), 6);
    EXPECT_EQ(system.Particles().data(), pool) << "the pool is kept, not made again";
}

TEST_F(ParticleSystemTest, ACopyMadeAheadHasItsBufferBeforeItWakes) {
    GameObject& prefab = Object("prefab");
    AddBurst(prefab, 6, 5.0f);
    // An inactive prefab gives an inactive copy, which lets the test look at the buffer before
    // anything wakes.
    prefab.SetActive(false);
    world.Boot();
    std::unique_ptr<GameObject> copy = world.GetScene().Copy(prefab);
    // Taken before the copy is moved into the scene; the address is only compared later.
    const Particle* buffer = copy->GetComponent<ParticleSystem>()->Particles().data();
    ASSERT_NE(buffer, nullptr);
    GameObject& placed = world.GetScene().Place(std::move(copy), prefab);
    placed.SetActive(true);
    world.Step(1);
    const ParticleSystem& woken = *placed.GetComponent<ParticleSystem>();
    EXPECT_EQ(woken.ParticleCount(), 6);
    EXPECT_EQ(woken.Particles().data(), buffer) << "waking it made the buffer again";
}

TEST_F(ParticleSystemTest, PlayWhilePlayingChangesNothingAndClearEmpties) {
    ParticleSystem& system = AddBurst(Object("fx"), 6, 5.0f);
    world.Boot();
    world.Step(2);
    system.Play();
    world.Step(1);
    // A restart would have added a second burst and made 12.
    EXPECT_EQ(system.ParticleCount(), 6) << "the burst does not fire again";
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    // Clear removes the particles but does not stop the system.
    EXPECT_TRUE(system.IsEmitting());
}

std::vector<glm::vec3> PositionsAfterASecond(std::uint32_t seed) {
    World world(seed);
    ParticleSystemsStep step(world);
    ParticleSystem& system = world.GetScene().CreateObject("fx").AddComponent<ParticleSystem>();
    // Ranges, unlike single values, make each particle draw its own speed and lifetime, so the
    // seed has something to decide.
    system.main.startSpeed = FloatRange(1.0f, 3.0f);
    system.main.startLifetime = FloatRange(2.0f, 4.0f);
    system.shape.type = ParticleShapeType::Sphere;
    world.Boot();
    world.Step(60);
    std::vector<glm::vec3> positions;
    for (const Particle& particle : system.Particles()) positions.push_back(particle.position);
    return positions;
}

TEST(ParticleSystemDeterminism, SameSeedSameParticles) {
    const std::vector<glm::vec3> first = PositionsAfterASecond(42);
    // Two empty lists would be equal as well and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, PositionsAfterASecond(42));
    // Guards against a seed that is ignored, which would pass the check above.
    EXPECT_NE(first, PositionsAfterASecond(43));
}

}  // namespace
}  // namespace plunge
