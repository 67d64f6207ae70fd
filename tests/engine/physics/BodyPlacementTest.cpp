/*
 * Checks which Rigidbody a collider ends up under, and that bodies and gravity may change while
 * the world runs. The tests build small scenes through the shared fixture, step them, then read
 * back attachments, heights or velocities. Frames last 1/60 s and drive fixed steps of 0.02 s, so
 * the frame counts are picked to cover the steps needed.
 */
#include "engine/physics/PhysicsFixture.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

TEST(BodyPlacement, CollidersJoinTheNearestBodyAbove) {
    PhysicsFixture f;
    GameObject& outer = f.Object("outer", {0.0f, 0.0f, 0.0f});
    Rigidbody& outerBody = outer.AddComponent<Rigidbody>();
    GameObject& middle = f.Object("middle", {0.0f, 0.0f, 0.0f}, &outer.GetTransform());
    // This object has no body of its own, so its collider goes to outer; leaf stops at inner and
    // does not reach outer.
    Collider& middleCollider = middle.AddComponent<BoxCollider>();
    GameObject& inner = f.Object("inner", {0.0f, 0.0f, 0.0f}, &middle.GetTransform());
    Rigidbody& innerBody = inner.AddComponent<Rigidbody>();
    GameObject& leaf = f.Object("leaf", {0.0f, 0.0f, 0.0f}, &inner.GetTransform());
    Collider& leafCollider = leaf.AddComponent<SphereCollider>();
    Collider& loose = *f.StaticBox("loose", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).GetComponent<BoxCollider>();
    f.world.Step(2);
    EXPECT_EQ(middleCollider.AttachedRigidbody(), &outerBody);
    EXPECT_EQ(leafCollider.AttachedRigidbody(), &innerBody);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr);
}

TEST(BodyPlacement, AddingABodyMakesStaticCollidersMoveAndRemovingItStopsThem) {
    PhysicsFixture f;
    GameObject& crate = f.StaticBox("crate", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f));
    f.world.Step(30);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 5.0f);
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    f.world.Step(30);
    // Half a second of fall is about 1.2 m, so y is near 3.8 here.
    const float fallen = crate.GetTransform().Position().y;
    EXPECT_LT(fallen, 4.5f);
    // Only the component is destroyed; the crate and its collider stay and are read below.
    f.world.GetScene().Destroy(body);
    f.world.Step(30);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, fallen);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
}

TEST(BodyPlacement, GravityCanChangeInFlight) {
    PhysicsFixture f;
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    f.physics.SetGravity({0.0f, -20.0f, 0.0f});
    f.world.Step(31);  // 25 fixed steps: 0.5 s
    EXPECT_NEAR(body.Velocity().y, -10.0f, 0.05f);
    f.physics.SetGravity({0.0f, 20.0f, 0.0f});
    // Frames now total 61, or 1.017 s and 50 steps, so 25 more steps add +10 to the -10 reached
    // above.
    f.world.Step(30);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(f.physics.Gravity(), glm::vec3(0.0f, 20.0f, 0.0f));
}

}  // namespace
}  // namespace plunge::test
