/*
 * Builds a small world for each test, gives it bodies and colliders, advances it by whole frames
 * with world.Step and then reads back positions and velocities. A frame lasts 1/60 s while physics
 * advances in fixed steps of 0.02 s, so the two counts differ: the first frame holds no fixed
 * step, and six frames hold five. Pushes only take effect in a fixed step, which is why many tests
 * run a frame or two before they push. Tests that isolate one effect turn gravity off first.
 */
#include "engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

namespace plunge::test {
namespace {

// The box needs time to fall and stop: 180 frames are three simulated seconds. The position check
// alone would also pass for a box caught while passing 0.5, so the speed must be near zero too.
TEST(Rigidbody, BoxComesToRestOnAPlane) {
    PhysicsFixture f;
    f.Floor();
    GameObject& box = f.BoxBody("box", {0.0f, 2.0f, 0.0f});
    f.world.Step(180);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(box.GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f);
}

// One shape and the height at which its object should come to rest. The height is that of the
// object's origin, not of the collider's centre. addCollider is a plain function pointer, so the
// lambdas passed for it can't capture anything.
struct RestCase {
    const char* name;
    void (*addCollider)(GameObject&);
    float restingHeight;
};

class Resting : public ::testing::TestWithParam<RestCase> {};

TEST_P(Resting, ShapeSettlesOnThePlaneAtItsExtent) {
    PhysicsFixture f;
    f.Floor();
    // High enough for each shape to start above the floor: the offset sphere reaches lowest, to
    // 1.5 - 1.0 - 0.4 = 0.1.
    GameObject& body = f.Object("body", {0.0f, 1.5f, 0.0f});
    GetParam().addCollider(body);
    body.AddComponent<Rigidbody>();
    f.world.Step(180);
    EXPECT_NEAR(body.GetTransform().Position().y, GetParam().restingHeight, 0.03f);
}

// Expected heights follow from the floor lying at y = 0. A 0.6 box rests at half its edge, 0.3,
// and a sphere at its radius. The capsule lies along x, so its radius of 0.25 counts and not its
// length. The offset sphere hangs 1.0 below the origin, which ends at 1.0 + 0.4 = 1.4. The scaled
// box has an edge of 0.5 * 2 = 1.0 and rests at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, Resting,
    ::testing::Values(RestCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(0.6f)); }, 0.3f},
                      RestCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(0.4f); }, 0.4f},
                      RestCase{"LyingCapsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.25f, 1.5f, 0); }, 0.25f},
                      RestCase{"OffsetCentre", [](GameObject& o) { o.AddComponent<SphereCollider>(0.4f).SetCenter({0.0f, -1.0f, 0.0f}); }, 1.4f},
                      RestCase{"ScaledBox",
                               [](GameObject& o) {
                                   o.GetTransform().SetLocalScale(glm::vec3(2.0f));
                                   o.AddComponent<BoxCollider>(glm::vec3(0.5f));
                               },
                               0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Two velocity changes wait together and must be summed by the next fixed step, 1 + 2 = 3 m/s. The
// last frame repeats the reading: 6 m/s there would mean the pending sum was applied twice.
TEST(Rigidbody, VelocityChangesAddedBetweenStepsAccumulate) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    f.world.Step(1);  // no fixed step in the first frame
    body.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    body.AddForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(body.Velocity().x, 0.0f);  // applied at the next step, not at once
    f.world.Step(1);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
    f.world.Step(1);  // cleared after use
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
}

struct PushCase {
    const char* name;
    void (*push)(Rigidbody&);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PushCase. Without it a case would be printed as the raw bytes of its two pointers.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class Push : public ::testing::TestWithParam<PushCase> {};

// A body at rest with nothing pending is skipped by the step: each kind of push alone must
// still reach it.
TEST_P(Push, MovesABodyAtRestAtTheNextStep) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    f.world.Step(2);  // the first fixed step has run
    GetParam().push(body);
    f.world.Step(2);
    // Linear and angular speed are summed so that one threshold serves both the pushes that move
    // the body and those that spin it.
    EXPECT_GT(glm::length(body.Velocity()) + glm::length(body.AngularVelocity()), 0.1f);
}

// Forces, torques and accelerations act over the 0.02 s of a step and so use 100: an acceleration
// of 100 m/s^2 yields 2 m/s. Impulses and velocity changes act whole, so 1 is enough to pass the
// threshold of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, Push,
    ::testing::Values(PushCase{"SetVelocity", [](Rigidbody& b) { b.SetVelocity({1.0f, 0.0f, 0.0f}); }},
                      PushCase{"SetAngularVelocity", [](Rigidbody& b) { b.SetAngularVelocity({1.0f, 0.0f, 0.0f}); }},
                      PushCase{"Force", [](Rigidbody& b) { b.AddForce({100.0f, 0.0f, 0.0f}); }},
                      PushCase{"Acceleration", [](Rigidbody& b) { b.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Acceleration); }},
                      PushCase{"Impulse", [](Rigidbody& b) { b.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::Impulse); }},
                      PushCase{"VelocityChange", [](Rigidbody& b) { b.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange); }},
                      PushCase{"Torque", [](Rigidbody& b) { b.AddTorque({100.0f, 0.0f, 0.0f}); }},
                      PushCase{"AngularAcceleration",
                               [](Rigidbody& b) { b.AddTorque({100.0f, 0.0f, 0.0f}, ForceMode::Acceleration); }},
                      PushCase{"AngularImpulse", [](Rigidbody& b) { b.AddTorque({1.0f, 0.0f, 0.0f}, ForceMode::Impulse); }},
                      PushCase{"AngularVelocityChange",
                               [](Rigidbody& b) { b.AddTorque({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, AccelerationTorquesAddedEveryFrameAddUpOverTheStep) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    // Drag would divide the spin in each step and spoil the exact sum below.
    body.SetAngularDrag(0.0f);
    f.world.Step(2);  // the first fixed step has run
    // Two frames of 1/60 s hold one fixed step here: two torques of 5 rad/s^2 over 0.02 s.
    body.AddTorque({5.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
    f.world.Step(1);
    body.AddTorque({5.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
    f.world.Step(1);
    // The sum is 0.2 rad/s; 0.1 would mean that one of the two torques was lost.
    EXPECT_NEAR(body.AngularVelocity().x, 10.0f * 0.02f, 1e-4f);
}

TEST(Rigidbody, AngularDragDividesTheSpinEveryStep) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    body.SetAngularDrag(2.0f);
    body.SetAngularVelocity({0.0f, 5.0f, 0.0f});
    f.world.Step(6);  // 5 fixed steps of 0.02 s
    // Each step divides the spin by 1 + 2 * 0.02 = 1.04, so five steps leave 5 / 1.04^5 = 4.110
    // rad/s. The tolerance is tight enough to tell this from exponential decay, which would give 5
    // * e^-0.2 = 4.094.
    EXPECT_NEAR(body.AngularVelocity().y, 5.0f / std::pow(1.0f + 2.0f * 0.02f, 5.0f), 1e-3f);
}

TEST(Rigidbody, MaxAngularVelocityCapsTheSpin) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    Rigidbody& body = *f.BoxBody("box", {0.0f, 0.0f, 0.0f}).GetComponent<Rigidbody>();
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(3.0f);
    // Asks for 50 rad/s in one go, far above the cap of 3. With drag off, the spin then stays
    // exactly at the cap.
    body.AddTorque({0.0f, 0.0f, 50.0f}, ForceMode::VelocityChange);
    f.world.Step(3);
    EXPECT_NEAR(body.AngularVelocity().z, 3.0f, 1e-4f);
}

struct ExplosionCase {
    const char* name;
    glm::vec3 bodyPosition;
    glm::vec3 expectedVelocity;
};

class Explosion : public ::testing::TestWithParam<ExplosionCase> {};

// The last argument, 1.0, lowers the point the push comes from to (0,-1,0), but the falloff still
// uses the distance to the real centre. At (2,0,0) that distance is 2 of 4, so half of the
// strength is left, 10 m/s. Its direction is (2,1,0) normalised, which gives about (8.94, 4.47,
// 0). At the centre the full 20 points straight up, and at 4.5 nothing is left.
TEST_P(Explosion, FallsOffLinearlyAndPushesFromBelowTheCentre) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& cube = f.BoxBody("cube", GetParam().bodyPosition, glm::vec3(0.1f));
    Rigidbody& body = *cube.GetComponent<Rigidbody>();
    body.SetMass(7.0f);  // ignored: a velocity change
    f.world.Step(1);
    body.AddExplosionForce(20.0f, glm::vec3(0.0f), 4.0f, 1.0f);
    f.world.Step(2);
    const glm::vec3 v = body.Velocity();
    EXPECT_NEAR(v.x, GetParam().expectedVelocity.x, 1e-3f);
    EXPECT_NEAR(v.y, GetParam().expectedVelocity.y, 1e-3f);
    EXPECT_NEAR(v.z, GetParam().expectedVelocity.z, 1e-3f);
}

// Push point (0,-1,0); strength 20, radius 4.
INSTANTIATE_TEST_SUITE_P(Rigidbody, Explosion,
                         ::testing::Values(ExplosionCase{"AtTheCentre", {0.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 0.0f}},
                                           ExplosionCase{"AtHalfRadius", {2.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(2.0f, 1.0f, 0.0f)) * 10.0f},
                                           ExplosionCase{"BeyondTheRadius", {0.0f, 0.0f, 4.5f}, {0.0f, 0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, RotationLockHoldsAgainstAHitWhileAnAccelerationTorqueTurnsIt) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& target = f.BoxBody("target", {0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 0.5f});
    Rigidbody& locked = *target.GetComponent<Rigidbody>();
    locked.SetAngularDrag(0.0f);
    locked.SetConstraints(RigidbodyConstraints::FreezeRotation);
    // A ball hits the far end of the bar: it would set it spinning about y.
    Rigidbody& ball = *f.SphereBody("ball", {0.9f, 0.0f, -3.0f}, 0.2f).GetComponent<Rigidbody>();
    ball.SetVelocity({0.0f, 0.0f, 10.0f});
    // Half a second at 10 m/s lets the ball cover 5 m, more than the 3 m to the bar.
    f.world.Step(30);
    EXPECT_GT(locked.Velocity().z, 0.1f) << ball.GetTransform().Position().z << " " << ball.Velocity().z;  // it was hit
    // Means something only because the check before it proves the hit took place; a ball that
    // missed would leave the bar without spin as well.
    EXPECT_NEAR(glm::length(locked.AngularVelocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(target.GetTransform().Rotation()), 0.0f, 1e-4f);

    // An acceleration torque still turns the body although FreezeRotation is set. It is added anew
    // for each frame because pending torques are cleared once used. 2 rad/s^2 over 0.5 s gives
    // about 1 rad/s and a turn of about 0.25 rad, which lowers the forward vector's y to about
    // -0.25.
    for (int frame = 0; frame < 30; ++frame) {
        locked.AddTorque({2.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
        f.world.Step(1);
    }
    EXPECT_GT(locked.AngularVelocity().x, 0.5f);
    // Turning about right tips forward down.
    EXPECT_LT(target.GetTransform().Forward().y, -0.1f);
}

struct FastSphereCase {
    const char* name;
    CollisionDetectionMode mode;
    bool stops;
};

class FastSphere : public ::testing::TestWithParam<FastSphereCase> {};

TEST_P(FastSphere, MeetsAThinBoxOnlyWithContinuousDetection) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    f.StaticBox("wall", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.05f});
    // The start is chosen so that the steps straddle the wall: from -3.5 the centre goes to -0.5
    // and then to 2.5, and at neither place does the sphere touch the 0.05 thick box. Discrete
    // detection therefore finds no contact, while continuous detection checks the path between.
    GameObject& sphere = f.SphereBody("sphere", {0.0f, 0.0f, -3.5f}, 0.1f);
    Rigidbody& body = *sphere.GetComponent<Rigidbody>();
    body.SetDetectionMode(GetParam().mode);
    body.SetVelocity({0.0f, 0.0f, 150.0f});  // 3 m per step
    f.world.Step(12);
    EXPECT_EQ(sphere.GetTransform().Position().z < 0.0f, GetParam().stops) << sphere.GetTransform().Position().z;
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, FastSphere,
                         ::testing::Values(FastSphereCase{"Discrete", CollisionDetectionMode::Discrete, false},
                                           FastSphereCase{"Continuous", CollisionDetectionMode::ContinuousDynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesASimulatedOne) {
    PhysicsFixture f;
    f.Floor();
    GameObject& pusher = f.BoxBody("pusher", {-2.0f, 0.5f, 0.0f});
    pusher.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& box = f.BoxBody("box", {0.0f, 0.5f, 0.0f});
    f.world.Step(10);
    for (int frame = 0; frame < 90; ++frame) {
        // Moves the pusher through its transform, as a kinematic body expects. 90 frames of 0.03
        // take it from -2.0 to 0.7; its front face is then at 1.2, so the one-unit box ahead must
        // have its centre near 1.7.
        pusher.GetTransform().SetLocalPosition(pusher.GetTransform().LocalPosition() + glm::vec3(0.03f, 0.0f, 0.0f));
        f.world.Step(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.7f, 1e-4f);  // not moved by physics
    EXPECT_GT(box.GetTransform().Position().x, 1.5f);
}

TEST(Rigidbody, PositionLocksAreAddedToAndThenReplaced) {
    PhysicsFixture f;
    Rigidbody& body = *f.BoxBody("box", {0.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotationY);
    // Adding keeps the flags already set, so the Y rotation lock survives beside the two position
    // locks.
    body.AddConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    EXPECT_TRUE(Has(body.Constraints(), RigidbodyConstraints::FreezeRotationY));
    body.SetVelocity({3.0f, 0.0f, 3.0f});
    f.world.Step(12);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 0.0f);
    EXPECT_LT(body.GetTransform().Position().y, 4.9f);  // still free to fall

    // Setting replaces the whole set, so the position locks are gone. At 3 m/s for 0.2 s the body
    // can now travel about 0.6 along x.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    body.SetVelocity({3.0f, 0.0f, 0.0f});
    f.world.Step(12);
    EXPECT_GT(body.GetTransform().Position().x, 0.3f);
}

TEST(Rigidbody, NothingMovesAtTimeScaleZero) {
    PhysicsFixture f;
    GameObject& box = f.BoxBody("box", {0.0f, 5.0f, 0.0f});
    // Gravity stays on here, so the body would fall if any simulated time passed during the 30
    // frames.
    f.world.GetTime().SetTimeScale(0.0f);
    f.world.Step(30);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, 5.0f);
}

// Put to sleep mid-motion, a body stops where it stands and stays there until something hits it;
// a kinematic body, which follows its transform, is left awake.
TEST(Rigidbody, SleepStopsABodyUntilAHitWakesIt) {
    PhysicsFixture f;
    f.physics.SetGravity(glm::vec3(0.0f));
    GameObject& box = f.BoxBody("box", {0.0f, 0.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    f.world.Step(10);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    const glm::vec3 rest = box.GetTransform().Position();
    f.world.Step(60);
    EXPECT_TRUE(body.IsSleeping());
    // Compared exactly: a sleeping body may not drift at all, not even by rounding.
    EXPECT_EQ(box.GetTransform().Position(), rest);

    GameObject& ball = f.SphereBody("ball", rest - glm::vec3(3.0f, 0.0f, 0.0f), 0.25f);
    // At 6 m/s the ball covers the 3 m to the box well within the 60 frames.
    ball.GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
    f.world.Step(60);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_GT(box.GetTransform().Position().x, rest.x + 0.1f) << "the hit moved it";

    // Placed ten units up, out of the way of the box and the ball, so that no contact can affect
    // the result.
    GameObject& held = f.BoxBody("held", {0.0f, 10.0f, 0.0f});
    Rigidbody& kinematic = *held.GetComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    f.world.Step(2);
    kinematic.Sleep();
    EXPECT_FALSE(kinematic.IsSleeping());
}


}  // namespace
}  // namespace plunge::test
