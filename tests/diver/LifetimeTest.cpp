/*
 * Checks when short-lived objects leave the scene, counted in whole frames of a bare world.
 * `AutoDestructParticle` looks at its particle system every half second and destroys or
 * deactivates the object once the particles are dead, while `ObjectAutoDestroy` just waits out a
 * fixed time. `SecondsUntil` steps the world until the object is gone and returns the time taken,
 * which the tests compare with the expected moment.
 */
#include "diver/AutoDestructParticle.h"
#include "diver/ObjectAutoDestroy.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsStep.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

class EffectLifetime : public ::testing::Test {
protected:
    EffectLifetime() { world.Boot(); }

    // A one-shot burst whose particles live `lifetime` seconds.
    GameObject& Burst(float lifetime, bool onlyDeactivate) {
        GameObject& effect = world.GetScene().CreateObject("Effect");
        ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
        particles.main.duration = 0.1f;
        particles.main.looping = false;
        particles.main.startLifetime = lifetime;
        // With no steady emission and no looping, the five particles at time 0 are all there is,
        // so the effect is dead exactly when `lifetime` is over.
        particles.emission.rateOverTime = 0.0f;
        particles.emission.bursts = {{0.0f, 5}};
        particles.Play();
        effect.AddComponent<AutoDestructParticle>(onlyDeactivate);
        return effect;
    }
    // Seconds (in whole frames) until `done` holds.
    template <typename Done>
    float SecondsUntil(Done done) {
        int frames = 0;
        // Gives up after 600 frames and returns 10 s, far from each expected time, so an object
        // that never leaves fails the test instead of hanging it.
        while (!done() && frames < 600) {
            world.Step();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }

    World world;
    ParticleSystemsStep particles{world};
};

TEST_F(EffectLifetime, ADeadEffectIsDestroyedAtTheNextHalfSecondCheck) {
    const Handle<GameObject> effect = Burst(1.2f, false).GetHandle();
    // The particles die at 1.2 s, after the checks at 0.5 and 1.0, so the one at 1.5 is the first
    // to find them dead.
    EXPECT_NEAR(SecondsUntil([&] { return !effect.Alive(); }), 1.5f, 1.5f / 60.0f);
}

TEST_F(EffectLifetime, AnOnlyDeactivateEffectStaysForReuse) {
    GameObject& effect = Burst(0.3f, true);
    EXPECT_NEAR(SecondsUntil([&] { return !effect.ActiveSelf(); }), 0.5f, 1.5f / 60.0f);
    // Switching the object back on must start the checks afresh: the second run again ends at 0.5
    // s, counted from here.
    effect.SetActive(true);
    effect.GetComponent<ParticleSystem>()->Play();
    EXPECT_NEAR(SecondsUntil([&] { return !effect.ActiveSelf(); }), 0.5f, 1.5f / 60.0f);
}

TEST_F(EffectLifetime, WithoutAParticleSystemNothingIsRemoved) {
    GameObject& object = world.GetScene().CreateObject("Plain");
    object.AddComponent<AutoDestructParticle>(false);
    // Two seconds cover several half-second checks, and an object without particles must not be
    // taken for a finished effect.
    world.Step(120);
    EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(EffectLifetime, ObjectAutoDestroyWaitsItsTimeFromItsFirstFrame) {
    const Handle<GameObject> object = world.GetScene().CreateObject("Timed").GetHandle();
    object->AddComponent<ObjectAutoDestroy>(2.0f);
    EXPECT_NEAR(SecondsUntil([&] { return !object.Alive(); }), 2.0f, 1.5f / 60.0f);
}

TEST_F(EffectLifetime, NothingIsRemovedWhileTimeStandsStill) {
    const Handle<GameObject> effect = Burst(0.2f, false).GetHandle();
    const Handle<GameObject> timed = world.GetScene().CreateObject("Timed").GetHandle();
    timed->AddComponent<ObjectAutoDestroy>(0.1f);
    world.GetTime().SetTimeScale(0.0f);
    // Far more frames than either object needs at normal speed, so both lifetimes must follow
    // scaled time and not the number of frames.
    world.Step(120);
    EXPECT_TRUE(effect.Alive());
    EXPECT_TRUE(timed.Alive());
}

}  // namespace
}  // namespace plunge
