/*
 * Checks which trigger and contact events reach listeners, in what order and how often. Recorders
 * attached through the fixture append lines to one shared log, so the order of lines is the order
 * of delivery across objects. Entering is found by stepping the world, whereas switching off or
 * destroying a side must send the exit before the call returns. Tests of that exit therefore read
 * the log without a step in between, then often step on to show that nothing is sent twice.
 */
#include "engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace plunge::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PhysicsEvents, TriggerPassedThroughGivesOneEnterAndOneExit) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& gate = f.StaticBox("gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, true);
    f.Record(gate);
    GameObject& ball = f.SphereBody("ball", {0.0f, 0.0f, -3.0f}, 0.25f);
    ball.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 5.0f});
    f.Record(ball);
    // Two seconds at speed 5 take the ball from z -3 to about 7. It overlaps the gate only between
    // z -0.75 and 0.75, half the gate's depth plus the radius.
    f.world.Step(120);
    EXPECT_THAT(f.log, ElementsAre("gate.enter:ball", "ball.enter:gate", "gate.exit:ball", "ball.exit:gate"));
    EXPECT_GT(ball.GetTransform().Position().z, 3.0f);  // a trigger does not stop it
}

TEST(PhysicsEvents, ContactReachesTheColliderObjectAndTheBodyObject) {
    PhysicsFixture f;
    f.Floor();
    GameObject& body = f.Object("body", {0.0f, 1.0f, 0.0f});
    body.AddComponent<Rigidbody>();
    GameObject& foot = f.Object("foot", {0.0f, -0.5f, 0.0f}, &body.GetTransform());
    foot.AddComponent<SphereCollider>(0.25f);
    f.Record(body);
    f.Record(foot);
    f.world.Step(60);
    // The body object has no collider of its own; it hears of the contact through foot, and after
    // foot.
    EXPECT_THAT(f.log, ElementsAre("foot.contact:floor", "body.contact:floor"));
}

TEST(PhysicsEvents, ContactBeginCarriesTheOtherSideAndAnInwardNormal) {
    PhysicsFixture f;
    GameObject& floor = f.Floor();
    GameObject& box = f.BoxBody("box", {0.0f, 1.0f, 0.0f});
    // Keeps a copy of the whole Collision, since the log holds only names and the test needs its
    // fields after stepping.
    struct Catcher : Component, PhysicsListener {
        Collision seen;
        int count = 0;
        void OnCollisionEnter(const Collision& collision) override {
            seen = collision;
            ++count;
        }
    };
    Catcher& catcher = box.AddComponent<Catcher>();
    f.world.Step(90);
    ASSERT_EQ(catcher.count, 1);  // once, though it keeps resting there
    EXPECT_EQ(&catcher.seen.GetGameObject(), &floor);
    // The floor is a collider without a body, so there is no rigidbody to report.
    EXPECT_EQ(catcher.seen.rigidbody, nullptr);
    EXPECT_EQ(catcher.seen.thisCollider, box.GetComponent<BoxCollider>());
    EXPECT_GT(catcher.seen.normal.y, 0.9f);  // from the floor toward the box
    // The box's underside falls 0.5 before touching, which gives about -3.1, so the value must be
    // from before the impact is resolved.
    EXPECT_LT(catcher.seen.relativeVelocity.y, -1.0f);
}

TEST(PhysicsEvents, LayerPairSwitchedOffNeitherTouchesNorReports) {
    PhysicsFixture f;
    // Only the pair 3 and 4 is switched off. The solid box on layer 5 shows that the same floor
    // still stops and reports others.
    f.physics.SetLayerCollision(3, 4, false);
    GameObject& floor = f.Floor();
    floor.SetLayer(3);
    GameObject& ghost = f.BoxBody("ghost", {0.0f, 1.0f, 0.0f});
    ghost.SetLayer(4);
    GameObject& solid = f.BoxBody("solid", {3.0f, 1.0f, 0.0f});
    solid.SetLayer(5);
    f.Record(ghost);
    f.Record(solid);
    f.world.Step(60);
    EXPECT_THAT(f.log, ElementsAre("solid.contact:floor"));
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST(PhysicsEvents, DestroyedTriggerSendsItsExitAtOnce) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& zone = f.StaticBox("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    GameObject& ball = f.SphereBody("ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    f.Record(ball);
    f.world.Step(3);
    ASSERT_THAT(f.log, ElementsAre("ball.enter:zone"));
    f.world.GetScene().Destroy(zone);
    // No step has run since Destroy, so the exit must have come from the call itself.
    EXPECT_THAT(f.log, ElementsAre("ball.enter:zone", "ball.exit:zone"));
    f.world.Step(10);
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(PhysicsEvents, DisabledColliderSendsItsExitAndReentersWhenEnabled) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    f.StaticBox("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    GameObject& ball = f.SphereBody("ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    f.Record(ball);
    f.world.Step(3);
    ball.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_THAT(f.log, ElementsAre("ball.enter:zone", "ball.exit:zone"));
    // Enabling alone logs nothing that is checked here; the second enter is expected after the
    // next steps.
    ball.GetComponent<SphereCollider>()->SetEnabled(true);
    f.world.Step(3);
    EXPECT_THAT(f.log, ElementsAre("ball.enter:zone", "ball.exit:zone", "ball.enter:zone"));
}

struct RemovalCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*remove)(GameObject& ball);
};

class ColliderRemoval : public ::testing::TestWithParam<RemovalCase> {};

// Runs once for each way of taking the ball's collider away. The log is written from the zone's
// side, because in some cases the ball itself no longer exists when the exit is checked.
TEST_P(ColliderRemoval, SendsTheExitToTheTriggerAtOnce) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& zone = f.StaticBox("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    f.Record(zone);
    GameObject& ball = f.SphereBody("ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    f.world.Step(3);
    ASSERT_THAT(f.log, ElementsAre("zone.enter:ball"));
    GetParam().remove(ball);
    EXPECT_THAT(f.log, ElementsAre("zone.enter:ball", "zone.exit:ball"));
    f.world.Step(10);
    // Two entries still: later steps must not find the lost overlap again and send a second exit.
    EXPECT_EQ(f.log.size(), 2u);
}

// The last argument names each run after its case, so a failure ends in, say, /ObjectDeactivated
// instead of an index. Such names must be unique and made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    PhysicsEvents, ColliderRemoval,
    ::testing::Values(RemovalCase{"Disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }},
                      RemovalCase{"ObjectDeactivated", [](GameObject& b) { b.SetActive(false); }},
                      RemovalCase{"ObjectDestroyed", [](GameObject& b) { b.GetScene().Destroy(b); }},
                      RemovalCase{"ColliderDestroyed", [](GameObject& b) { b.GetScene().Destroy(*b.GetComponent<SphereCollider>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsEvents, TriggerStaysEnteredWhileTheBodyInsideSleeps) {
    PhysicsFixture f;
    f.Floor();
    f.StaticBox("zone", {0.0f, 0.5f, 0.0f}, {3.0f, 3.0f, 3.0f}, true);
    GameObject& box = f.BoxBody("box", {0.0f, 0.5f, 0.0f});
    f.Record(box);
    // Five seconds is well past the two that Bullet needs to put a resting body to sleep. A
    // sleeping pair must count as still touching, or an exit or a repeated enter would appear in
    // the log.
    f.world.Step(300);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_THAT(f.log, ElementsAre("box.enter:zone", "box.contact:floor"));
}

TEST(PhysicsEvents, NothingIsDeliveredAtTimeScaleZero) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    f.StaticBox("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    f.Record(f.SphereBody("ball", {0.0f, 0.0f, 0.0f}, 0.25f));
    f.world.GetTime().SetTimeScale(0.0f);
    // The ball is inside the zone from the start, so an empty log after 30 frames shows that the
    // overlap is held back until time runs again.
    f.world.Step(30);
    EXPECT_THAT(f.log, IsEmpty());
    f.world.GetTime().SetTimeScale(1.0f);
    f.world.Step(3);
    EXPECT_THAT(f.log, ElementsAre("ball.enter:zone"));
}

TEST(PhysicsEvents, MovedStaticTriggerTakesEffectAtTheNextStep) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& zone = f.StaticBox("zone", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, true);
    GameObject& ball = f.SphereBody("ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    f.Record(ball);
    f.world.Step(150);  // the ball falls asleep
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    // Neither side is in motion by itself: the trigger has no body and the ball sleeps. The enter
    // must still come from this move alone.
    zone.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    f.world.Step(3);
    EXPECT_THAT(f.log, ElementsAre("ball.enter:zone"));
}

}  // namespace
}  // namespace plunge::test
