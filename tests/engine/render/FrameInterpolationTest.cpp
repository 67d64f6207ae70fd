/*
 * Checks InterpolateFrame, which blends two logic frames into one to draw, with a factor from 0
 * for the previous to 1 for the current. Objects are paired by key, and the result keeps the
 * current frame's list order. What has no partner in the previous frame is taken over as it is.
 */
#include "engine/render/FrameInterpolation.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plunge {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::mat4 Placed(glm::vec3 at, float yawDegrees, float scale) {
    // With column vectors the scale applies first, then the turn about the up axis, then the move,
    // so neither turn nor scale shifts the position.
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(yawDegrees), kUp), glm::vec3(scale));
}

DrawMesh Mesh(std::uint64_t key, const glm::mat4& model) {
    DrawMesh mesh;
    mesh.key = key;
    mesh.model = model;
    return mesh;
}

void ExpectNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << column << "," << row;
    }
}

// Two logic frames: the diver moved, turned and grew; a splash cube appeared; the camera panned.
class FrameInterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous.time = 1.0;
        previous.meshes = {Mesh(1, Placed({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f)), Mesh(2, Placed({5.0f, 0.0f, 0.0f}, 10.0f, 1.0f))};
        previous.camera.view = glm::lookAtLH(glm::vec3(0.0f, 2.0f, -10.0f), glm::vec3(0.0f), kUp);
        previous.camera.position = {0.0f, 2.0f, -10.0f};
        DrawWorldSprite shadow;
        shadow.key = 7;
        shadow.model = Placed({0.0f, 0.0f, 0.0f}, 0.0f, 2.0f);
        previous.sprites = {shadow};

        // One step of 1/60 second after the previous frame.
        current.time = 1.0 + 1.0 / 60.0;
        // In another order, so matching goes by key.
        current.meshes = {Mesh(2, Placed({5.0f, 0.0f, 0.0f}, 10.0f, 1.0f)), Mesh(1, Placed({2.0f, 0.0f, 0.0f}, 90.0f, 3.0f)),
                          Mesh(3, Placed({1.0f, 1.0f, 1.0f}, 0.0f, 0.25f))};
        current.camera.view = glm::lookAtLH(glm::vec3(2.0f, 2.0f, -10.0f), glm::vec3(0.0f), kUp);
        current.camera.position = {2.0f, 2.0f, -10.0f};
        shadow.model = Placed({2.0f, 0.0f, 0.0f}, 0.0f, 1.0f);
        current.sprites = {shadow};
        current.billboards.push_back(DrawBillboard{});
    }

    DrawFrame previous;
    DrawFrame current;
    DrawFrame out;
};

TEST_F(FrameInterpolationTest, AtOneItIsTheCurrentFrame) {
    InterpolateFrame(previous, current, 1.0f, out);
    EXPECT_TRUE(out == current);
}

TEST_F(FrameInterpolationTest, AtZeroWhatBothFramesHoldIsWhereItWas) {
    InterpolateFrame(previous, current, 0.0f, out);
    // The indexes are crossed because the frames list their meshes in different orders: key 2 is
    // first in the output but second in the previous frame.
    EXPECT_EQ(out.meshes[0].model, previous.meshes[1].model);
    EXPECT_EQ(out.meshes[1].model, previous.meshes[0].model);
    EXPECT_EQ(out.sprites[0].model, previous.sprites[0].model);
    EXPECT_EQ(out.camera, previous.camera);
    EXPECT_EQ(out.time, previous.time);
    // New in the current frame: as it is.
    EXPECT_EQ(out.meshes[2], current.meshes[2]);
    EXPECT_EQ(out.billboards, current.billboards);
}

TEST_F(FrameInterpolationTest, HalfwayIsTheMidpointOfPlaceTurnAndSize) {
    InterpolateFrame(previous, current, 0.5f, out);
    // Key 1 goes from x 0 to 2, yaw 0 to 90 and scale 1 to 3, so halfway is 1, 45 and 2. Averaging
    // the matrices element by element would not give this, as it shrinks a turning object.
    ExpectNear(out.meshes[1].model, Placed({1.0f, 0.0f, 0.0f}, 45.0f, 2.0f));
    ExpectNear(out.sprites[0].model, Placed({1.0f, 0.0f, 0.0f}, 0.0f, 1.5f));
    // Key 2 is the same in both frames and must come out exactly equal, without rounding from the
    // blend.
    EXPECT_EQ(out.meshes[0].model, current.meshes[0].model);
    EXPECT_NEAR(out.camera.position.x, 1.0f, 1e-5f);
    // The eye still looks at the same point, from halfway along the pan.
    const glm::vec3 eye(glm::inverse(out.camera.view)[3]);
    EXPECT_NEAR(glm::distance(eye, glm::vec3(1.0f, 2.0f, -10.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(out.time, 1.0 + 0.5 / 60.0, 1e-12);
}

}  // namespace
}  // namespace plunge
