/*
 * Tests a following camera inside a small world stepped by hand. The camera does not chase its
 * target directly: a Follower object takes over the target's position on physics steps, and the
 * camera eases toward that follower. The shared fixture builds the camera, binds it for
 * initialisation and boots the world; tests then set a target and step frames. Shake, reduced
 * motion and the wind particles are checked on the same setup.
 */
#include "ui/ingame/ShowWorld.h"

#include "camera/MainCam.h"
#include "camera/MainCamBuilder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr float kPhysicsStep = 0.02f;

class MainCamTest : public ::testing::Test {
protected:
    void SetUp() override {
        show.cameraSettings.shakeForce = 0.5f;
        cam = &MainCamBuilder::Build(show.world.GetScene());
        // Order matters: the camera is built and bound as IInitializable before Boot, and the
        // tests rely on its initialisation having run by the time SetUp ends.
        show.world.GetContainer().BindInstance<MainCam, IInitializable>(*cam);
        target = &show.world.GetScene().CreateObject("Body");
        show.world.Boot();
    }

    Transform& CameraTransform() { return cam->GetTransform(); }
    // One physics step and nothing else of note.
    void PhysicsStep() { show.world.Frame(kPhysicsStep); }

    test::ShowWorld show;
    MainCam* cam = nullptr;
    GameObject* target = nullptr;
};

TEST_F(MainCamTest, TheFollowerLeavesTheCameraAtInitialisation) {
    EXPECT_NE(show.world.GetScene().Find("Follower"), nullptr);
    // The slash is a parent path, so null here means the Follower is not a child of the camera.
    EXPECT_EQ(show.world.GetScene().Find("MainCamera/Follower"), nullptr);
}

// The offset reads as x forward, y world up, z right; world is the expected vector.
struct DirectionCase {
    const char* name;
    glm::vec3 offset;
    glm::vec3 world;
};

class CameraDirection : public MainCamTest, public ::testing::WithParamInterface<DirectionCase> {};

// A transform turned a quarter about world up: forward is +x, right is -z.
TEST_P(CameraDirection, ReadsOffsetsAsForwardWorldUpAndRight) {
    target->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // A position away from the origin shows that the result is a direction: were the position
    // added, each component would be off by 5.
    target->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    const glm::vec3 world = cam->getDirection(target->GetTransform(), GetParam().offset);
    EXPECT_NEAR(glm::distance(world, GetParam().world), 0.0f, 1e-5f) << world.x << " " << world.y << " " << world.z;
}

// In the last case, 1 forward is +x, -2 goes down, and 1 right is -z, giving (1, -2, -1). The
// lambda turns the case name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Offsets, CameraDirection,
    ::testing::Values(DirectionCase{"Forward", {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        DirectionCase{"Up", {0.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f}},
        DirectionCase{"Right", {0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, -4.0f}},
        DirectionCase{"All", {1.0f, -2.0f, 1.0f}, {1.0f, -2.0f, -1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCamTest, SetTargetSetsTheFieldOfViewAtOnceAndPutsTheFollowerOnTheTarget) {
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    target->GetTransform().SetPositionAndRotation({1.0f, 20.0f, -3.0f}, turn);
    // With the time scale at zero, neither result can come from easing over scaled time.
    show.world.GetTime().SetTimeScale(0.0f);
    cam->SetTarget(target->GetTransform());
    show.world.Step(1);
    GameObject& follower = *show.world.GetScene().Find("Follower");
    EXPECT_FLOAT_EQ(cam->GetGameObject().GetComponent<Camera>()->FieldOfView(), 50.0f);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(1.0f, 20.0f, -3.0f));
    EXPECT_NEAR(glm::dot(follower.GetTransform().Rotation(), turn), 1.0f, 1e-5f);
}

TEST_F(MainCamTest, TheFollowerTracksTheTargetEveryStepUntilStopFollow) {
    cam->SetTarget(target->GetTransform());
    target->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    PhysicsStep();
    GameObject& follower = *show.world.GetScene().Find("Follower");
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(0.0f, 10.0f, 0.0f));
    cam->StopFollow();
    target->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    PhysicsStep();
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(0.0f, 10.0f, 0.0f));
}

TEST_F(MainCamTest, TheCameraEasesTowardTheFollowerByTwoAndAHalfTimesTheStep) {
    CameraTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->SetTarget(target->GetTransform());
    PhysicsStep();
    // 10 * 2.5 * 0.02 is 0.5, so the camera goes from z -10 to -9.5.
    EXPECT_NEAR(CameraTransform().Position().z, -10.0f + 10.0f * 2.5f * kPhysicsStep, 1e-4f);
}

TEST_F(MainCamTest, OutsideTheLobbyTheAimEasesByEighteenTimesTheStep) {
    CameraTransform().SetPosition({0.0f, 0.0f, -10.0f});
    const glm::quat start = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    CameraTransform().SetRotation(start);
    cam->SetTarget(target->GetTransform());
    PhysicsStep();
    // The aim reads the camera after this step's follow moved it; it still looks along +z.
    const glm::quat wanted = glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // t is 18 * 0.02 = 0.36: the expected rotation is a normalised blend of 64% start and 36% aim.
    // The dot product is taken absolute because q and -q are the same rotation.
    const float t = 18.0f * kPhysicsStep;
    const glm::quat expected = glm::normalize(start * (1.0f - t) + wanted * t);
    EXPECT_NEAR(std::abs(glm::dot(CameraTransform().Rotation(), expected)), 1.0f, 1e-5f);
    for (int i = 0; i < 60; ++i) PhysicsStep();
    EXPECT_NEAR(glm::dot(CameraTransform().Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
}

TEST_F(MainCamTest, TheShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    cam->SetTarget(target->GetTransform());
    cam->ShakeCamera();
    float largest = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        show.world.Step(1);
        largest = std::max(largest, glm::length(CameraTransform().Position()));
    }
    EXPECT_GT(largest, 0.0f);
    // Up to 0.5 on each axis puts the farthest point at a cube's corner, 0.5 * sqrt(3), about
    // 0.866 from the origin.
    EXPECT_LE(largest, 0.5f * std::sqrt(3.0f) + 1e-4f);
    show.world.Step(2);
    EXPECT_NEAR(glm::length(CameraTransform().Position()), 0.0f, 1e-4f);
}

TEST_F(MainCamTest, ReducedMotionKeepsTheCameraStillOnAShake) {
    // The unreduced pass is the control, proving that this shake would move the camera. In the
    // second pass the ten frames let the earlier shake finish, so before is a resting position.
    for (const bool reduced : {false, true}) {
        show.playOptions.reducedMotion.SetValue(reduced);
        cam->SetTarget(target->GetTransform());
        show.world.Step(10);
        const glm::vec3 before = CameraTransform().Position();
        cam->ShakeCamera();
        float largest = 0.0f;
        for (int frame = 0; frame < 6; ++frame) {
            show.world.Step(1);
            largest = std::max(largest, glm::distance(CameraTransform().Position(), before));
        }
        EXPECT_EQ(largest > 0.0f, !reduced) << "reduced motion " << reduced;
    }
}

struct WindCase {
    float argument;
    float speed;
    float rate;
};

class WindTrail : public MainCamTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindTrail, FollowsTheFallSpeed) {
    cam->setWindTrailValue(GetParam().argument);
    EXPECT_FLOAT_EQ(cam->windTrail->main.startSpeed.min, GetParam().speed);
    EXPECT_FLOAT_EQ(cam->windTrail->main.startSpeed.max, GetParam().speed);
    EXPECT_FLOAT_EQ(cam->windTrail->emission.rateOverTime, GetParam().rate);
}

// Speed is the argument with its sign turned. The rates fit three times the speed held between 0
// and 300: 50 gives 150, 150 would give 450 and stays at 300, -10 would give -30 and stays at 0.
INSTANTIATE_TEST_SUITE_P(Speeds, WindTrail,
    ::testing::Values(WindCase{-50.0f, 50.0f, 150.0f}, WindCase{-150.0f, 150.0f, 300.0f}, WindCase{10.0f, -10.0f, 0.0f},
        WindCase{0.0f, 0.0f, 0.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MainCamTest, TheWindTrailStartsStillAndPlaysOrStops) {
    cam->setWindTrailValue(-40.0f);
    cam->setWindTrail(true);
    // Switching the trail on resets the speed: the 40 from the call before must be gone.
    EXPECT_FLOAT_EQ(cam->windTrail->main.startSpeed.max, 0.0f);
    EXPECT_TRUE(cam->windTrail->IsPlaying());
    cam->setWindTrail(false);
    EXPECT_FALSE(cam->windTrail->IsEmitting());
}

}  // namespace
}  // namespace plunge
