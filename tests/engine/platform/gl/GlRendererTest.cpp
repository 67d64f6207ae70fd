/*
 * Draws small hand-made frames into an offscreen drawable and judges the renderer by the pixels
 * read back and by its draw call count. A typical test builds a DrawFrame, passes it through
 * Render, uses Project to find where a world point lands, and samples the picture there. Lit
 * colours are checked by tolerances and by comparing channels, while exact equality is kept for
 * pictures that must not differ at all. Project assumes the full drawable, so the test with a
 * smaller viewport gives its pixel positions by hand.
 */
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

// Frame, Project and Full share this size, which keeps aspect, projected pixels and viewport in
// step.
constexpr int kWidth = 180;
constexpr int kHeight = 320;

// Pixels are RGBA rows, top row first. Width and height are those of the viewport read, so At
// counts from the viewport's corner, not the drawable's, and it does not check its range.
struct Picture {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

    // (x, y) from the top left.
    glm::ivec3 At(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// Rounds to the nearest byte value: 0.45 becomes 114.75 and then 115.
glm::ivec3 Bytes(glm::vec3 color) { return glm::ivec3(glm::round(color * 255.0f)); }

// Largest difference of a channel.
int Distance(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

int Brightness(glm::ivec3 c) { return c.x + c.y + c.z; }

class GlRendererTest : public ::testing::Test {
protected:
    GlRendererTest() : _context({.width = kWidth, .height = kHeight, .offscreen = true}) {}

    // Left-handed camera, so +z leads into the picture for an eye at negative z looking at the
    // origin. The eye must not be straight above or below the target, as the up vector is +y.
    static DrawFrame Frame(glm::vec3 eye, glm::vec3 target) {
        DrawFrame frame;
        frame.screen = {kWidth, kHeight};
        frame.camera.aspect = static_cast<float>(kWidth) / kHeight;
        frame.camera.position = eye;
        frame.camera.view = glm::lookAtLH(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
        frame.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), frame.camera.aspect, 0.1f, 500.0f);
        frame.environment.skyTop = {0.2f, 0.45f, 0.9f};
        frame.environment.skyBottom = {0.85f, 0.9f, 0.95f};
        frame.environment.fogColor = {0.9f, 0.6f, 0.7f};
        // Into the picture, away from the camera, so the sun's glow stays out of view.
        frame.environment.sunDirection = glm::normalize(glm::vec3(0.3f, -0.5f, 0.8f));
        return frame;
    }

    // The edge radius is a fifth of the half size, so a box of half size 1 is flat out to 0.8 from
    // the centre of each face.
    static DrawMesh Box(glm::vec3 at, float half, glm::vec4 color) {
        DrawMesh mesh;
        mesh.halfExtents = glm::vec3(half);
        mesh.radius = half * 0.2f;
        mesh.model = glm::translate(glm::mat4(1.0f), at);
        mesh.color = color;
        return mesh;
    }

    static DrawViewport Full() { return {0, 0, kWidth, kHeight, kWidth, kHeight}; }

    // Draws and reads back the same viewport, so the picture holds just that part of the drawable.
    // LastStats then describes this draw until the next one.
    Picture Render(const DrawFrame& frame, const DrawViewport& viewport = Full()) {
        _renderer.Draw(frame, viewport);
        Picture picture{_renderer.ReadPixels(viewport), viewport.width, viewport.height};
        Save(picture);
        return picture;
    }

    // Where a world point lands, in pixels from the top left.
    static glm::ivec2 Project(const DrawFrame& frame, glm::vec3 point) {
        // The point must lie in front of the camera, where w is positive, and inside the view, or
        // the result falls outside the picture. The y axis is flipped because NDC runs upward and
        // rows run downward: NDC (0, 0) gives (90, 160), and (0.5, 0.5) gives (135, 80).
        const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }

    // PLUNGE_TEST_PICTURES=folder keeps each picture as a PPM to look at.
    void Save(const Picture& picture) {
        const char* folder = std::getenv("PLUNGE_TEST_PICTURES");
        if (!folder) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The counter keeps the pictures of one test apart, as name-0, name-1 and so on. The
        // folder must already exist, as opening the stream does not create it.
        std::ofstream out(std::string(folder) + "/" + name + "-" + std::to_string(_saved++) + ".ppm", std::ios::binary);
        out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
        // PPM has three bytes a pixel, so the alpha byte of each four is left out.
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) out.write(reinterpret_cast<const char*>(&picture.pixels[i]), 3);
    }

    // Members are built in this order and destroyed in reverse: the renderer needs a GL context
    // when it is made and when it goes, and it is built from the glyphs.
    SdlGlContext _context;
    SdlTtfGlyphs _glyphs;
    GlRenderer _renderer{_glyphs};
    int _saved = 0;
};

TEST_F(GlRendererTest, SkyRunsFromTopColourAboveToBottomColourAtTheHorizonWithTheBoxLitWhereProjected) {
    // Tilted up so the top of the view is well above the horizon and the bottom below it.
    DrawFrame frame = Frame({0.0f, 0.0f, -10.0f}, {0.0f, 3.0f, 0.0f});
    frame.meshes.push_back(Box({0.0f, 0.0f, 0.0f}, 1.0f, {0.9f, 0.25f, 0.2f, 1.0f}));
    const Picture picture = Render(frame);
    // Looking up by atan(3 / 10) = 16.7 degrees, with 30 to each side, puts the top row 46.7
    // degrees above the horizon and the bottom row 13.3 below it.
    EXPECT_LE(Distance(picture.At(kWidth / 2, 0), Bytes(frame.environment.skyTop)), 3);
    EXPECT_LE(Distance(picture.At(kWidth / 2, kHeight - 1), Bytes(frame.environment.skyBottom)), 3);
    const glm::ivec2 box = Project(frame, {0.0f, 0.0f, -1.0f});
    const glm::ivec3 lit = picture.At(box.x, box.y);
    EXPECT_GT(lit.x, 150);
    EXPECT_GT(lit.x, lit.y + 60);
    EXPECT_GT(lit.x, lit.z + 60);
}

TEST_F(GlRendererTest, SunlitFaceIsBrighterThanShadedFace) {
    // The box turned 45 degrees shows two faces; the sun comes from the left one's side.
    DrawFrame frame = Frame({0.0f, 1.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    DrawMesh box = Box({0.0f, 0.0f, 0.0f}, 1.0f, {0.7f, 0.7f, 0.7f, 1.0f});
    box.model = glm::rotate(box.model, glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.meshes.push_back(box);
    frame.environment.sunDirection = glm::normalize(glm::vec3(0.9f, -0.3f, 0.3f));
    const Picture picture = Render(frame);
    // Centres of the two faces turned to the camera: a face centre 1 from the middle, turned 45
    // degrees, lies 0.7 along x and z. The light travels towards +x, so it strikes the left face
    // and meets the right one from behind.
    const glm::ivec2 left = Project(frame, {-0.7f, 0.0f, -0.7f});
    const glm::ivec2 right = Project(frame, {0.7f, 0.0f, -0.7f});
    EXPECT_GT(Brightness(picture.At(left.x, left.y)), Brightness(picture.At(right.x, right.y)) + 90);
}

TEST_F(GlRendererTest, TiledSidesShowGroutAcrossTheFaceAndAPlainOneDoesNot) {
    // Brightest minus darkest along a row across the face the camera looks at.
    const auto spread = [this](MeshPattern pattern) {
        DrawFrame frame = Frame({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
        DrawMesh box = Box({0.0f, 0.0f, 0.0f}, 1.0f, {0.8f, 0.85f, 0.9f, 1.0f});
        box.pattern = pattern;
        frame.meshes.push_back(box);
        const Picture picture = Render(frame);
        // The row stays within 0.8 of the middle, the flat part of a face whose edge radius is
        // 0.2, so rounded edges add no shading of their own.
        const glm::ivec2 from = Project(frame, {-0.8f, 0.1f, -1.0f});
        const glm::ivec2 to = Project(frame, {0.8f, 0.1f, -1.0f});
        int low = 765, high = 0;
        for (int x = from.x; x <= to.x; ++x) {
            low = std::min(low, Brightness(picture.At(x, from.y)));
            high = std::max(high, Brightness(picture.At(x, from.y)));
        }
        return high - low;
    };
    EXPECT_LT(spread(MeshPattern::Plain), 30);
    EXPECT_GT(spread(MeshPattern::Tiles), 90);
}

TEST_F(GlRendererTest, FogTurnsAFarBoxToTheFogColour) {
    DrawFrame frame = Frame({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // Its near face is at z 180. The second box stands at x 4 so that it does not cover this one.
    frame.meshes.push_back(Box({0.0f, 0.0f, 200.0f}, 20.0f, {0.1f, 0.8f, 0.1f, 1.0f}));
    frame.meshes.push_back(Box({4.0f, 0.0f, 20.0f}, 1.0f, {0.1f, 0.8f, 0.1f, 1.0f}));
    const Picture picture = Render(frame);
    const glm::ivec2 far = Project(frame, {0.0f, 0.0f, 180.0f});
    // The fog colour's blue is 0.7 while both sky colours have 0.9 or more, about 50 byte steps
    // away, so either of them showing here instead would fail.
    EXPECT_LE(Distance(picture.At(far.x, far.y), Bytes(frame.environment.fogColor)), 3);
    // Before the fog starts a box keeps its own colour.
    const glm::ivec2 near = Project(frame, {4.0f, 0.0f, 19.0f});
    EXPECT_GT(picture.At(near.x, near.y).y, picture.At(near.x, near.y).x + 60);
}

TEST_F(GlRendererTest, AdditiveParticleBrightensWhatIsBehindInItsOwnHue) {
    DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    frame.meshes.push_back(Box({0.0f, 0.0f, 0.0f}, 1.0f, {0.3f, 0.3f, 0.6f, 1.0f}));
    const glm::ivec2 centre = Project(frame, {0.0f, 0.0f, -1.0f});
    const glm::ivec3 before = Render(frame).At(centre.x, centre.y);
    // At z -2 the particle is in front of the box face at z -1, over the pixel already sampled.
    frame.billboards.push_back({.position = {0.0f, 0.0f, -2.0f}, .size = 1.0f, .color = {1.0f, 0.6f, 0.2f, 0.8f}, .additive = true});
    const glm::ivec3 after = Render(frame).At(centre.x, centre.y);
    EXPECT_GT(after.x, before.x + 100);
    EXPECT_GT(Brightness(after), Brightness(before) + 60);
    // It veils a little of what is behind, so its own colour shows even over a pale background.
    EXPECT_GT(after.x - after.z, before.x - before.z + 100);
}

TEST_F(GlRendererTest, NearerBlendedParticleCoversTheFartherInEitherOrder) {
    DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    const DrawBillboard nearRed{.position = {0.0f, 0.0f, -1.0f}, .size = 2.0f, .color = {1.0f, 0.0f, 0.0f, 0.9f}};
    const DrawBillboard farBlue{.position = {0.0f, 0.0f, 1.0f}, .size = 3.0f, .color = {0.0f, 0.0f, 1.0f, 0.9f}};
    const glm::ivec2 centre = Project(frame, {0.0f, 0.0f, 0.0f});
    // Both lists must look the same, so the renderer has to order the particles by depth itself.
    // With red blended last at alpha 0.9, about a tenth of the blue remains.
    for (const auto& order : {std::vector{nearRed, farBlue}, std::vector{farBlue, nearRed}}) {
        frame.billboards = order;
        const glm::ivec3 seen = Render(frame).At(centre.x, centre.y);
        EXPECT_GT(seen.x, seen.z + 100);
    }
}

TEST_F(GlRendererTest, GoalWaterShowsItsRingAroundTheCentreAndAPathDrawsOverTheScene) {
    DrawFrame frame = Frame({0.0f, 10.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    DrawWater water;
    water.size = {60.0f, 60.0f};
    water.goal = true;
    water.ringRadius = 2.0f;
    water.ringWidth = 0.3f;
    water.ringColor = {1.0f, 0.1f, 0.1f, 1.0f};
    frame.waters.push_back(water);
    frame.meshes.push_back(Box({-2.0f, 1.0f, -1.0f}, 0.6f, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f)));
    frame.paths.push_back({.points = {{-2.0f, 1.0f, -3.0f}, {-2.0f, 1.0f, 1.0f}}, .color = {1.0f, 1.0f, 0.0f, 1.0f}, .width = 6.0f});
    const Picture picture = Render(frame);
    const auto red = [&picture](glm::ivec2 at) {
        const glm::ivec3 c = picture.At(at.x, at.y);
        return c.x > 180 && c.y < 90 && c.z < 90;
    };
    // The fourth point of the ring, (-2, 0, 0), is left out: from the camera it is hidden behind
    // the box.
    for (glm::vec3 onRing : {glm::vec3{2.0f, 0.0f, 0.0f}, glm::vec3{0.0f, 0.0f, 2.0f}, glm::vec3{0.0f, 0.0f, -2.0f}}) {
        EXPECT_TRUE(red(Project(frame, onRing))) << onRing.x << "," << onRing.z;
    }
    EXPECT_FALSE(red(Project(frame, {0.0f, 0.0f, 0.0f})));
    EXPECT_FALSE(red(Project(frame, {3.5f, 0.0f, 0.0f})));
    // The path crosses the box yet shows in front of it, about its width across.
    const glm::ivec2 mid = Project(frame, {-2.0f, 1.0f, -1.0f});
    int yellow = 0;
    for (int x = mid.x - 10; x <= mid.x + 10; ++x) {
        const glm::ivec3 c = picture.At(x, mid.y);
        if (c.x > 200 && c.y > 200 && c.z < 80) ++yellow;
    }
    // The path is 6 pixels wide; two either way allow for smoothed edges and its slant.
    EXPECT_GE(yellow, 4);
    EXPECT_LE(yellow, 8);
}

TEST_F(GlRendererTest, SameFrameTwiceGivesIdenticalPixels) {
    DrawFrame frame = Frame({0.0f, 4.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    // Time is part of the frame, so both draws see the same moment.
    frame.time = 12.5;
    frame.meshes.push_back(Box({0.0f, 1.0f, 0.0f}, 1.0f, {0.9f, 0.8f, 0.3f, 1.0f}));
    DrawWater water;
    water.size = {40.0f, 40.0f};
    water.goal = true;
    water.ringRadius = 2.0f;
    water.marks[0] = {-2.0f, 0.0f, 0.0f};
    water.marks[1] = {2.0f, 0.0f, 0.0f};
    frame.waters.push_back(water);
    frame.billboards.push_back({.position = {1.0f, 2.0f, -1.0f}, .size = 1.5f, .color = {1.0f, 1.0f, 1.0f, 0.7f}});
    frame.paths.push_back({.points = {{-3.0f, 3.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, .color = {1.0f, 1.0f, 0.0f, 1.0f}});
    const Picture first = Render(frame);
    const Picture second = Render(frame);
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(GlRendererTest, ViewportSmallerThanTheDrawableLeavesTheBarsTheirColour) {
    DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    // The viewport's y counts from the bottom: 30 up and 160 high in 320 rows leaves 320 - 30 -
    // 160 = 130 rows above it. Its columns are 40 to 129.
    const DrawViewport view{40, 30, 90, 160, kWidth, kHeight};
    Render(frame, view);
    // Read from the whole drawable, as the picture from Render covers just the viewport.
    const Picture whole = {_renderer.ReadPixels(Full()), kWidth, kHeight};
    const glm::ivec3 bars = whole.At(5, 5);
    EXPECT_LE(Brightness(bars), 20);
    for (glm::ivec2 outside : {glm::ivec2{kWidth - 1, kHeight - 1}, glm::ivec2{39, 200}, glm::ivec2{131, 200},
                               glm::ivec2{80, kHeight - 30}, glm::ivec2{80, kHeight - 191}}) {
        EXPECT_EQ(whole.At(outside.x, outside.y), bars) << outside.x << "," << outside.y;
    }
    // The view's own corners are sky (y from the top: the view spans rows 130..289).
    for (glm::ivec2 inside : {glm::ivec2{40, 130}, glm::ivec2{129, 289}}) {
        EXPECT_GT(Brightness(whole.At(inside.x, inside.y)), 300) << inside.x << "," << inside.y;
    }
}

TEST_F(GlRendererTest, AnEmptyViewportDrawsNothingAndFailsNothing) {
    DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    // The box gives the renderer something to leave out, so a count of 0 means more than an empty
    // frame.
    frame.meshes.push_back(Box({0.0f, 0.0f, 0.0f}, 1.0f, glm::vec4(1.0f)));
    for (const DrawViewport& empty : {DrawViewport{0, 0, 0, 0, 0, 0}, DrawViewport{0, 0, 0, 0, kWidth, kHeight}}) {
        _renderer.Draw(frame, empty);
        EXPECT_EQ(_renderer.LastStats().drawCalls, 0);
    }
    // And the next real frame draws as ever.
    Render(frame);
    EXPECT_GT(_renderer.LastStats().drawCalls, 0);
}

TEST_F(GlRendererTest, ABusyFrameTakesAFewDrawCalls) {
    DrawFrame frame = Frame({0.0f, 4.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 40; ++i) {
        DrawMesh mesh = Box({static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8), 0.0f}, 0.4f, glm::vec4(0.8f));
        mesh.kind = static_cast<MeshKind>(i % 4);
        frame.meshes.push_back(mesh);
    }
    frame.waters.resize(2);
    frame.waters[1].goal = true;
    for (int i = 0; i < 300; ++i) {
        frame.billboards.push_back({.position = {static_cast<float>(i % 20) * 0.3f, 1.0f, 0.0f}, .additive = i % 3 == 0});
    }
    // The budget is 1 for the sky, 1 for all solids, 2 for the waters and 1 for all particles, so
    // the mesh kinds must share a draw, and so must blended and additive particles.
    Render(frame);
    // Sky, solids, a draw a water, particles: the interface's few come on top within the budget.
    EXPECT_LE(_renderer.LastStats().drawCalls, 5);
}

// The loading screen's first frame waits for no world shader: the world under an opaque
// backdrop is left out, then drawn hidden from the next frame on, and the pictures agree.
TEST_F(GlRendererTest, AnOpaqueFullScreenBackdropHidesTheWorldFirstThenDrawsItHidden) {
    DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    frame.meshes.push_back(Box({0.0f, 0.0f, 0.0f}, 1.0f, glm::vec4(1.0f)));
    DrawUiElement backdrop;
    backdrop.rect = UiRect{{0.0f, 0.0f}, glm::vec2(frame.screen)};
    backdrop.color = {0.1f, 0.3f, 0.6f, 1.0f};
    frame.interface.push_back(backdrop);
    const Picture first = Render(frame);
    // Kept now, because the next draw replaces the stats.
    const int firstCalls = _renderer.LastStats().drawCalls;
    const Picture second = Render(frame);
    EXPECT_GT(_renderer.LastStats().drawCalls, firstCalls) << "the world is drawn under the backdrop after the first frame";
    EXPECT_EQ(first.pixels, second.pixels);
    // A backdrop one pixel short of the screen shows the world at once.
    GlRenderer fresh(_glyphs);
    frame.interface[0].rect.size.x -= 1.0f;
    // This renderer's first frame must cost as much as the other's second, which included the
    // world.
    fresh.Draw(frame, Full());
    EXPECT_EQ(fresh.LastStats().drawCalls, _renderer.LastStats().drawCalls);
}

// A ghost blends its own lit colour over the scene by its alpha, as one layer where its parts
// overlap, and an opaque solid in front of it stays as it was.
TEST_F(GlRendererTest, GhostsBlendOverTheSceneAsOneLayerAndOpaqueSolidsStayOpaque) {
    const DrawFrame scene = [] {
        DrawFrame frame = Frame({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
        frame.meshes.push_back(Box({0.0f, 0.0f, 0.0f}, 1.5f, {0.9f, 0.25f, 0.2f, 1.0f}));
        frame.meshes.push_back(Box({-0.6f, 0.3f, -3.0f}, 0.25f, {0.1f, 0.3f, 0.9f, 1.0f}));  // the diver
        return frame;
    }();
    constexpr float kAlpha = 0.4f;
    const glm::vec4 pale{0.85f, 0.95f, 1.0f, 1.0f};
    const DrawMesh parts[2] = {Box({-0.3f, 0.0f, -2.0f}, 0.5f, pale), Box({0.3f, 0.0f, -2.3f}, 0.5f, pale)};
    DrawFrame opaque = scene;
    DrawFrame ghosted = scene;
    for (DrawMesh part : parts) {
        opaque.meshes.push_back(part);
        // The same parts go in solid and as ghosts, so the solid picture supplies the ghost's lit
        // colour.
        part.color.w = kAlpha;
        ghosted.ghosts.push_back(part);
    }
    const Picture before = Render(scene);
    const Picture solid = Render(opaque);
    const Picture after = Render(ghosted);
    const glm::ivec2 diver = Project(scene, {-0.6f, 0.3f, -3.25f});
    EXPECT_EQ(after.At(diver.x, diver.y), before.At(diver.x, diver.y)) << "the diver in front is drawn opaque";
    // One part alone, and where both overlap (the nearer one's face).
    for (glm::vec3 point : {glm::vec3(-0.6f, -0.2f, -2.5f), glm::vec3(0.0f, -0.2f, -2.8f)}) {
        const glm::ivec2 at = Project(scene, point);
        // One layer keeps 0.6 of the scene: a channel of 50 in the scene and 200 in the solid
        // picture gives 110. Two blended layers would keep only 0.36 and give 146, far past the
        // tolerance of 6.
        const glm::vec3 expected = glm::mix(glm::vec3(before.At(at.x, at.y)), glm::vec3(solid.At(at.x, at.y)), kAlpha);
        EXPECT_LE(Distance(after.At(at.x, at.y), glm::ivec3(glm::round(expected))), 6) << point.x;
        EXPECT_GT(Distance(after.At(at.x, at.y), before.At(at.x, at.y)), 30) << "the ghost shows at " << point.x;
    }
}

// Before the game's first logic frame nothing has been collected: no camera, no world to draw.
TEST_F(GlRendererTest, AFrameWithoutACameraDrawsNoWorld) {
    DrawFrame frame;
    frame.screen = {kWidth, kHeight};
    Render(frame);
    EXPECT_EQ(_renderer.LastStats().drawCalls, 0);
}

}  // namespace
}  // namespace plunge
