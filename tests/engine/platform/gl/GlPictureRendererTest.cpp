/*
 * Draws a frame into an offscreen window, has a second renderer make a smaller picture in the same
 * GL context, and checks that the window's image stays the same. The window's pixels are read
 * before the picture, after it without a new draw, and after a new draw. The second reading
 * catches drawing into the wrong framebuffer, the third catches GL state left changed.
 */
#include "engine/platform/gl/GlPictureRenderer.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace plunge {
namespace {

constexpr int kWindowWidth = 180;
constexpr int kWindowHeight = 320;
constexpr int kPictureWidth = 90;
constexpr int kPictureHeight = 160;

DrawFrame BoxUnderSky(glm::vec4 color) {
    DrawFrame frame;
    frame.screen = {kWindowWidth, kWindowHeight};
    frame.camera.aspect = static_cast<float>(kWindowWidth) / kWindowHeight;
    frame.camera.position = {0.0f, 0.0f, -6.0f};
    // Left-handed view: the camera at z -6 looks along +z at the box's near face, 5 away, where
    // half the visible height is 5 * tan(30 degrees) = 2.9, so sky remains above the box.
    frame.camera.view = glm::lookAtLH(frame.camera.position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), frame.camera.aspect, 0.1f, 500.0f);
    frame.environment.skyTop = {0.2f, 0.45f, 0.9f};
    frame.environment.skyBottom = {0.85f, 0.9f, 0.95f};
    frame.environment.sunDirection = glm::normalize(glm::vec3(0.3f, -0.5f, 0.8f));
    DrawMesh box;
    box.halfExtents = glm::vec3(1.0f);
    box.model = glm::mat4(1.0f);
    box.color = color;
    frame.meshes.push_back(box);
    return frame;
}

// (x, y) from the top left.
glm::ivec3 At(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    // Four bytes a pixel: in a picture 90 wide, (45, 80) starts at byte (80 * 90 + 45) * 4 =
    // 28980.
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

TEST(GlPictureRenderer, DrawsAPictureOfItsOwnSizeAndLeavesTheWindowsDrawingAsItWas) {
    // Declared first and so destroyed last: the renderers need its GL context for as long as they
    // live.
    SdlGlContext context({.width = kWindowWidth, .height = kWindowHeight, .offscreen = true});
    SdlTtfGlyphs glyphs;
    GlRenderer window(glyphs);
    const DrawViewport whole{0, 0, kWindowWidth, kWindowHeight, kWindowWidth, kWindowHeight};
    const DrawFrame shown = BoxUnderSky({0.2f, 0.8f, 0.3f, 1.0f});
    window.Draw(shown, whole);
    const std::vector<std::uint8_t> before = window.ReadPixels(whole);

    // Made and drawn between two of the window's frames, as a share is.
    GlPictureRenderer pictures(glyphs, kPictureWidth, kPictureHeight);
    const std::vector<std::uint8_t> picture = pictures.Draw(BoxUnderSky({0.9f, 0.2f, 0.2f, 1.0f}));
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kPictureWidth * kPictureHeight * 4));
    const glm::ivec3 middle = At(picture, kPictureWidth, kPictureWidth / 2, kPictureHeight / 2);
    EXPECT_GT(middle.x, middle.y + 60) << "the red box in the middle of the picture";
    const glm::ivec3 top = At(picture, kPictureWidth, kPictureWidth / 2, 0);
    EXPECT_GT(top.z, top.x + 60) << "the sky above it";

    EXPECT_EQ(window.ReadPixels(whole), before) << "the picture reached the window's drawable";
    window.Draw(shown, whole);
    EXPECT_EQ(window.ReadPixels(whole), before) << "the window draws otherwise after a picture";
}

}  // namespace
}  // namespace plunge
