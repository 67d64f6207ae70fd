/*
 * Checks bodies whose colliders sit on child objects: the parts must follow their local poses,
 * carry the body together and keep their own layers. Each test hangs colliders under one
 * Rigidbody, steps the world and judges by the body's position, the event log or both. Gravity is
 * switched off where a straight, predictable path matters.
 */
#include "engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

using ::testing::ElementsAre;

TEST(Compound, ChildColliderFollowsItsObjectsLocalPose) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& body = f.Object("body", {0.0f, 0.0f, 0.0f});
    // Kinematic, so nothing but the arm's local position can bring it to the switch, which spans z
    // 2.75 to 3.25.
    body.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& arm = f.Object("arm", {0.0f, 0.0f, 0.0f}, &body.GetTransform());
    arm.AddComponent<SphereCollider>(0.25f).SetTrigger(true);
    f.StaticBox("switch", {0.0f, 0.0f, 3.0f}, {0.5f, 0.5f, 0.5f}, true);
    f.Record(arm);
    f.world.Step(6);
    EXPECT_THAT(f.log, ::testing::IsEmpty());
    // An animation pose moves the arm out to the switch; the body stays where it is.
    arm.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    f.world.Step(3);
    EXPECT_THAT(f.log, ElementsAre("arm.enter:switch"));
    arm.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    f.world.Step(3);
    EXPECT_THAT(f.log, ElementsAre("arm.enter:switch", "arm.exit:switch"));
}

TEST(Compound, PartsOfOneBodyRestTogetherOnTheFloor) {
    PhysicsFixture f;
    f.Floor();
    GameObject& body = f.Object("body", {0.0f, 2.0f, 0.0f});
    body.AddComponent<Rigidbody>();
    f.Object("left", {-1.0f, 0.0f, 0.0f}, &body.GetTransform()).AddComponent<BoxCollider>(glm::vec3(0.5f));
    f.Object("right", {1.0f, 0.0f, 0.0f}, &body.GetTransform()).AddComponent<BoxCollider>(glm::vec3(0.5f));
    f.world.Step(180);
    // Each 0.5 cube has a half height of 0.25, which is where the body's origin settles. The cubes
    // sit evenly at x -1 and 1, so the body should neither tip nor drift.
    EXPECT_NEAR(body.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.0f, 0.01f);
}

TEST(Compound, ChildLayerChangeTakesEffectWhileTheBodyFlies) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    f.physics.SetLayerCollision(9, 2, false);
    f.StaticBox("wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.2f}).SetLayer(2);
    GameObject& body = f.Object("body", {0.0f, 0.0f, 0.0f});
    body.AddComponent<Rigidbody>().SetVelocity({0.0f, 0.0f, 5.0f});
    GameObject& part = f.Object("part", {0.0f, 0.0f, 0.0f}, &body.GetTransform());
    part.AddComponent<SphereCollider>(0.25f);
    f.Record(part);
    f.world.Step(30);  // halfway to the wall
    // The change comes before contact: the wall's near face is at z 4.9, so a 0.25 sphere would
    // touch at z 4.65, and the body is only near 2.5. By the end, 120 frames at speed 5 take it to
    // about z 10.
    part.SetLayer(9);
    f.world.Step(90);
    EXPECT_THAT(f.log, ::testing::IsEmpty());
    EXPECT_GT(body.GetTransform().Position().z, 6.0f);  // went through
}

TEST(Compound, ChildLayerChangeOnAnotherPartKeepsTheRestSolid) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    f.physics.SetLayerCollision(9, 2, false);
    f.StaticBox("wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.2f}).SetLayer(2);
    GameObject& body = f.Object("body", {0.0f, 0.0f, 0.0f});
    body.AddComponent<Rigidbody>().SetVelocity({0.0f, 0.0f, 5.0f});
    GameObject& head = f.Object("head", {0.0f, 0.5f, 0.0f}, &body.GetTransform());
    head.AddComponent<SphereCollider>(0.25f);
    GameObject& feet = f.Object("feet", {0.0f, -0.5f, 0.0f}, &body.GetTransform());
    feet.AddComponent<SphereCollider>(0.25f);
    f.Record(head);
    f.Record(feet);
    f.world.Step(30);
    head.SetLayer(9);
    f.world.Step(90);
    // Head now ignores the wall, so feet alone reports the contact and must stop the whole body.
    // Both parts are recorded so that a stray contact from head would show up in the log.
    EXPECT_THAT(f.log, ElementsAre("feet.contact:wall"));
    EXPECT_LT(body.GetTransform().Position().z, 5.0f);
}

}  // namespace
}  // namespace plunge::test
