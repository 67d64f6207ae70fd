#include "engine/physics/PhysicsFixture.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/HingeJoint.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// A plank along +z whose root end is hinged about x at `anchorZ`.
GameObject& Plank(PhysicsFixture& f, const std::string& name, float z, Rigidbody* connected, JointSpring spring) {
    GameObject& plank = f.Object(name, {0.0f, 0.0f, z});
    plank.AddComponent<BoxCollider>(glm::vec3(0.6f, 0.1f, 1.0f));
    Rigidbody& body = plank.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    HingeJoint& hinge = plank.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(connected);
    hinge.SetAnchor({0.0f, 0.0f, -0.5f});
    hinge.SetAxis({1.0f, 0.0f, 0.0f});
    hinge.SetSpring(spring);
    return plank;
}

TEST(HingeJoint, SprungSegmentReturnsToRest) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& plank = Plank(f, "plank", 0.5f, nullptr, JointSpring{40.0f, 2.0f, 0.0f});
    f.world.Step(3);  // the joint is built at rest, while kinematic
    // Bend it down about the hinge by hand, then let go.
    plank.GetTransform().SetLocalRotation(Euler(30.0f, 0.0f, 0.0f));
    plank.GetTransform().SetLocalPosition(Euler(30.0f, 0.0f, 0.0f) * glm::vec3(0.0f, 0.0f, 0.5f));
    f.world.Step(2);
    ASSERT_LT(plank.GetTransform().Forward().y, -0.4f);
    plank.GetComponent<Rigidbody>()->SetKinematic(false);
    f.world.Step(240);
    EXPECT_NEAR(plank.GetTransform().Forward().y, 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(plank.GetTransform().Position() - glm::vec3(0.0f, 0.0f, 0.5f)), 0.0f, 0.02f);
}

TEST(HingeJoint, SprungBoardThrowsABoxStandingOnItUpward) {
    PhysicsFixture f;
    const JointSpring spring{1500.0f, 20.0f, 0.0f};
    GameObject& root = Plank(f, "root", 0.5f, nullptr, spring);
    GameObject& middle = Plank(f, "middle", 1.5f, root.GetComponent<Rigidbody>(), spring);
    GameObject& tip = Plank(f, "tip", 2.5f, middle.GetComponent<Rigidbody>(), spring);
    GameObject& box = f.BoxBody("box", {0.0f, 0.3f, 2.5f}, glm::vec3(0.4f));
    box.GetComponent<Rigidbody>()->SetMass(0.2f);
    f.world.Step(60);
    ASSERT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);  // standing on the tip

    // The bend: each segment turns down a little more than the one before, driven by hand
    // as an animation would while the segments are kinematic.
    GameObject* segments[] = {&root, &middle, &tip};
    for (int frame = 1; frame <= 30; ++frame) {
        const float angle = frame / 6.0f;  // degrees; 5 at the end
        glm::vec3 joint{0.0f, 0.0f, 0.0f};
        glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        for (GameObject* segment : segments) {
            turn = turn * Euler(angle, 0.0f, 0.0f);
            segment->GetTransform().SetLocalRotation(turn);
            segment->GetTransform().SetLocalPosition(joint + turn * glm::vec3(0.0f, 0.0f, 0.5f));
            joint += turn * glm::vec3(0.0f, 0.0f, 1.0f);
        }
        f.world.Step(1);
    }
    ASSERT_LT(tip.GetTransform().Position().y, -0.3f);
    for (GameObject* segment : segments) {
        Rigidbody& body = *segment->GetComponent<Rigidbody>();
        body.SetKinematic(false);
        body.SetDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    }
    float fastestUp = 0.0f;
    const float released = box.GetTransform().Position().y;
    float highest = released;
    for (int frame = 0; frame < 60; ++frame) {
        f.world.Step(1);
        fastestUp = std::max(fastestUp, box.GetComponent<Rigidbody>()->Velocity().y);
        highest = std::max(highest, box.GetTransform().Position().y);
    }
    EXPECT_GT(fastestUp, 2.0f);
    EXPECT_GT(highest, released + 0.3f);
    f.world.Step(240);
    // Back at rest, sagging a little under its own weight.
    EXPECT_NEAR(tip.GetTransform().Forward().y, 0.0f, 0.08f);
    EXPECT_LT(glm::length(tip.GetComponent<Rigidbody>()->AngularVelocity()), 0.05f);
}

}  // namespace
}  // namespace plunge::test
