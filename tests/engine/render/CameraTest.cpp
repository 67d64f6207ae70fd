/*
 * Checks the camera's projection to screen pixels, its matrices and its aspect ratio, then that
 * sprites and labels keep the values set on them. The fixture's camera stands 10 units back on the
 * z axis and looks along +z, so the world origin is straight ahead of it.
 */
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

namespace plunge {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    // x and y are pixels, where a hundredth is close enough; z is the distance from the camera and
    // is held tighter.
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = world.GetScene().CreateObject("camera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, APointInFrontProjectsToTheCentre) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    // The middle of a 1080 by 1920 screen, with the 10 units between camera and origin as z.
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}), {540.0f, 960.0f, 10.0f});

    // Left-handed: +x is right on screen, +y up; the top edge of the view is fov / 2 above.
    const float halfHeight = 10.0f * std::tan(glm::radians(camera->FieldOfView() * 0.5f));
    ExpectNear(camera->WorldToScreenPoint({0.0f, halfHeight, 0.0f}), {540.0f, 1920.0f, 10.0f});
    ExpectNear(camera->WorldToScreenPoint({halfHeight * camera->Aspect(), 0.0f, 0.0f}), {1080.0f, 960.0f, 10.0f});
}

TEST_F(CameraFixture, MatricesFollowTheTransformAndThePlanes) {
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(50.0f);
    camera->SetFieldOfView(40.0f);
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    // Depth after the perspective divide, which runs from -1 at the near plane to 1 at the far
    // one. With the camera at z = -10, near 1 lies at -9 and far 50 at 40.
    const auto depth = [&](float z) {
        const glm::vec4 clip = viewProjection * glm::vec4(0.0f, 0.0f, z, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(-9.0f), -1.0f, 1e-4f);  // on the near plane
    EXPECT_NEAR(depth(40.0f), 1.0f, 1e-4f);   // on the far plane

    // Tipped 30 degrees down about its right axis: a point straight below its new line of sight
    // is at the centre.
    camera->GetTransform().SetRotation(Euler(30.0f, 0.0f, 0.0f));
    const glm::vec3 ahead = camera->GetTransform().Position() + camera->GetTransform().Forward() * 20.0f;
    // Makes sure a positive pitch tips the camera down, not up, which the projection below would
    // not show.
    EXPECT_LT(ahead.y, 0.0f);
    ExpectNear(camera->WorldToScreenPoint(ahead), {540.0f, 960.0f, 20.0f});

    // The aspect must follow the screen's size when it changes after the camera was made.
    world.GetScreen().SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1920.0f / 1080.0f);
}

TEST(WorldSpaceSprites, HoldWhatTheRendererDraws) {
    World world;
    GameObject& shadow = world.GetScene().CreateObject("shadow");
    SpriteRenderer& sprite = shadow.AddComponent<SpriteRenderer>("shadow");
    sprite.SetColor({0.0f, 0.0f, 0.0f, 0.4f});
    EXPECT_EQ(sprite.SpriteName(), "shadow");
    EXPECT_EQ(sprite.Color(), glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));

    TextLabel& label = shadow.AddComponent<TextLabel>("10m");
    label.SetSize(0.5f);
    label.SetText("12m");
    EXPECT_EQ(label.GetText(), "12m");
    EXPECT_FLOAT_EQ(label.Size(), 0.5f);
    // No colour was set on the label, so this is its default, opaque white.
    EXPECT_EQ(label.Color(), glm::vec4(1.0f));
}

}  // namespace
}  // namespace plunge
