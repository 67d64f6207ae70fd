/*
 * Checks that a body whose layer collides with nothing still behaves like an ordinary one: same
 * flight, same sleeping and waking, and a return to collisions once its layer allows them. Isolate
 * switches off the layer's pairs, and the tests then put a body on that layer. Two tests run a
 * second body on the default layer beside it as a control. The last one adds a joint, which must
 * go on holding the isolated body.
 */
#include "engine/physics/PhysicsFixture.h"

#include "engine/physics/HingeJoint.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace plunge::test {
namespace {

constexpr int kLoneLayer = 20;

// A layer that collides with no layer at all: its bodies are moved outside Bullet's world.
void Isolate(PhysicsFixture& f, int layer) {
    // The loop includes the layer itself, so two bodies on it would not meet each other either.
    for (int other = 0; other < 32; ++other) f.physics.SetLayerCollision(layer, other, false);
}

TEST(FreeBody, MovesAsABodyInTheWorldThatMeetsNothing) {
    PhysicsFixture f;
    Isolate(f, kLoneLayer);
    GameObject& lone = f.BoxBody("lone", {0.0f, 0.0f, 0.0f}, glm::vec3(0.25f));
    lone.SetLayer(kLoneLayer);
    // The control starts 100 units away along x, so the two paths can be compared by that offset
    // alone.
    GameObject& open = f.BoxBody("open", {100.0f, 0.0f, 0.0f}, glm::vec3(0.25f));
    for (GameObject* object : {&lone, &open}) {
        Rigidbody& body = *object->GetComponent<Rigidbody>();
        body.SetMass(0.1f);
        body.SetVelocity({3.0f, 12.0f, -1.0f});
        body.SetAngularVelocity({0.0f, 2.0f, 9.0f});
    }
    f.world.Step(90);
    const Transform& a = lone.GetTransform();
    const Transform& b = open.GetTransform();
    EXPECT_NEAR(a.Position().x + 100.0f, b.Position().x, 1e-3f);
    EXPECT_NEAR(a.Position().y, b.Position().y, 1e-3f);
    EXPECT_NEAR(a.Position().z, b.Position().z, 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(a.Rotation(), b.Rotation())), 1.0f, 1e-5f);
    // 90 frames are 1.5 s, so the height is 18 - 11.04, about 6.96.
    EXPECT_NEAR(a.Position().y, 12.0f * 1.5f - 0.5f * 9.81f * 1.5f * 1.5f, 0.2f);  // a free throw
}

TEST(FreeBody, FallsAsleepAtRestAndWakesWhenPushed) {
    PhysicsFixture f;
    Isolate(f, kLoneLayer);
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& lone = f.BoxBody("lone", {0.0f, 0.0f, 0.0f});
    lone.SetLayer(kLoneLayer);
    GameObject& open = f.BoxBody("open", {100.0f, 0.0f, 0.0f});
    f.world.Step(180);  // 3 s at rest: past Bullet's 2 s
    Rigidbody& body = *lone.GetComponent<Rigidbody>();
    EXPECT_TRUE(open.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(body.IsSleeping());
    // VelocityChange sets the speed to 1 whatever the mass, so half a second carries the body
    // about 0.5 up.
    body.AddForce({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    f.world.Step(30);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_GT(lone.GetTransform().Position().y, 0.4f);
}

TEST(FreeBody, MeetsTheFloorAgainOnceItsLayerCollides) {
    PhysicsFixture f;
    Isolate(f, kLoneLayer);
    f.Floor();
    GameObject& box = f.BoxBody("box", {0.0f, 2.0f, 0.0f});
    box.SetLayer(kLoneLayer);
    f.world.Step(60);
    EXPECT_LT(box.GetTransform().Position().y, -1.0f);  // through the floor
    box.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // After a second of falling the box moves at nearly 10 units per second; without this reset it
    // would hit the floor at that speed and more.
    box.GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    // The floor is on layer 0, so this one pair is enough.
    f.physics.SetLayerCollision(kLoneLayer, 0, true);
    f.world.Step(90);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);  // resting on it
}

TEST(FreeBody, AJointKeepsItsBodyInTheWorld) {
    PhysicsFixture f;
    Isolate(f, kLoneLayer);
    GameObject& arm = f.BoxBody("arm", {1.0f, 0.0f, 0.0f});
    arm.SetLayer(kLoneLayer);
    HingeJoint& hinge = arm.AddComponent<HingeJoint>();
    // The anchor is in the arm's own space: (1, 0, 0) plus (-1, 0, 0) puts the pivot at the world
    // origin. No connected body is set, so the arm hangs from a fixed point.
    hinge.SetAnchor({-1.0f, 0.0f, 0.0f});
    hinge.SetAxis({0.0f, 0.0f, 1.0f});
    f.world.Step(60);
    // It swings about the anchor at the origin instead of falling away.
    EXPECT_NEAR(glm::length(arm.GetTransform().Position()), 1.0f, 0.05f);
}

}  // namespace
}  // namespace plunge::test
