/*
 * Draws interface elements, world sprites and labels into an offscreen GL context and judges them
 * by the pixels read back. Interface tests fill a DrawFrame, pass it to Draw, which clears, draws
 * and reads, and then sample the result with At or Changed. Elements are placed in a 1080 x 1920
 * screen, but the framebuffer has a third of that size, and both count from the bottom left. The
 * context, glyphs and pass are shared by the whole suite, so GL state left behind by one test
 * reaches the next.
 */
#include "engine/platform/gl/GlInterfacePass.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace plunge {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// Viewport pixels per screen pixel: the frame is laid out on the 1080 x 1920 reference.
constexpr float kScale = 1.0f / 3.0f;
// Three different channels, so a swap of channels would show, and each is a whole 8-bit value (51,
// 102, 153), so an untouched pixel reads back without rounding.
constexpr glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

// One context, one set of faces and one pass for the suite: the atlases are painted once.
class GlInterfacePassTest : public ::testing::Test {
protected:
    // The order matters: GL calls need a current context, and the pass is built from the glyphs.
    static void SetUpTestSuite() {
        context = std::make_unique<SdlGlContext>(SdlGlContext::Options{.width = kWidth, .height = kHeight, .offscreen = true});
        glyphs = std::make_unique<SdlTtfGlyphs>();
        pass = std::make_unique<GlInterfacePass>(*glyphs);
    }
    // Reverse of the set-up, so the pass goes while the glyphs it was given and the context still
    // exist.
    static void TearDownTestSuite() {
        pass.reset();
        glyphs.reset();
        context.reset();
    }

    // RGBA8, bottom row first.
    std::vector<std::uint8_t> Draw(const DrawFrame& frame) {
        // glClear obeys the scissor box, so one left enabled by an earlier draw would keep old
        // pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass->DrawInterface(frame, DrawViewport{0, 0, kWidth, kHeight, kWidth, kHeight});
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The colour at a point of the frame's screen (pixels, origin bottom left).
    static glm::vec4 At(const std::vector<std::uint8_t>& pixels, glm::vec2 screenPoint) {
        // Screen points are cut to a third and truncated: (540, 960) becomes pixel (180, 320).
        // There is no range check, so the point must lie on the screen.
        const int x = static_cast<int>(screenPoint.x * kScale), y = static_cast<int>(screenPoint.y * kScale);
        const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
        return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
    }

    // Takes framebuffer pixels, unlike At, which takes screen points. The threshold of 0.02 is
    // about five 8-bit levels, so rounding doesn't count as ink.
    static bool Changed(const std::vector<std::uint8_t>& pixels, int x, int y) {
        const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
        const glm::vec3 color = glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
        return glm::length(color - glm::vec3(kBackground)) > 0.02f;
    }

    static DrawUiElement Image(UiRect rect, glm::vec4 color, std::string_view sprite = {}) {
        DrawUiElement element;
        element.rect = rect;
        element.color = color;
        element.sprite = sprite;
        return element;
    }

    static DrawUiElement Text(UiRect rect, std::string_view text, DrawFont font, TextAlignment alignment, float pixels = 100.0f) {
        DrawUiElement element;
        element.kind = DrawUiElement::Kind::Text;
        element.rect = rect;
        element.text = text;
        element.font = font;
        element.alignment = alignment;
        element.fontPixels = pixels;
        return element;
    }

    static inline std::unique_ptr<SdlGlContext> context;
    static inline std::unique_ptr<SdlTtfGlyphs> glyphs;
    static inline std::unique_ptr<GlInterfacePass> pass;
};

// Compares red, green and blue only; the alpha of the expected colour is ignored.
void ExpectNear(glm::vec4 actual, glm::vec4 expected, float tolerance) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

TEST_F(GlInterfacePassTest, TextInksItsRectangleAndNothingFarOutside) {
    const UiRect rect{{150.0f, 900.0f}, {780.0f, 140.0f}};
    struct Case {
        DrawFont font;
        TextAlignment alignment;
    };
    for (const Case c : {Case{DrawFont::Label, TextAlignment::UpperLeft}, Case{DrawFont::Display, TextAlignment::MiddleCenter},
                         Case{DrawFont::Label, TextAlignment::LowerRight}, Case{DrawFont::Display, TextAlignment::MiddleLeft}}) {
        DrawFrame frame;
        frame.interface.push_back(Text(rect, "SPLASH 42!", c.font, c.alignment));
        const std::vector<std::uint8_t> pixels = Draw(frame);
        // Outlines and shadows may reach a little past the glyphs' boxes, no further.
        constexpr float kMargin = 15.0f;
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!Changed(pixels, x, y)) continue;
                // Goes the other way from At: the pixel's centre is divided by the scale to get a
                // screen point, so pixel 0 stands for 1.5.
                const glm::vec2 point = glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / kScale;
                const bool near = point.x > rect.min.x - kMargin && point.y > rect.min.y - kMargin &&
                                  point.x < rect.Max().x + kMargin && point.y < rect.Max().y + kMargin;
                ++(near ? inside : outside);
            }
        }
        // The rectangle covers about 260 x 46 pixels, roughly 12,000, so 400 asks for real glyphs
        // and not just a few stray dots.
        EXPECT_GT(inside, 400) << static_cast<int>(c.alignment);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.alignment);
    }
}

// Angles are in degrees from the positive x axis, counterclockwise when the sweep is positive. 0
// with +90 fills the upper right quarter, 0 with -90 the lower right, and 180 with -90 the upper
// left.
TEST_F(GlInterfacePassTest, RadialFillCoversItsWedgeOnly) {
    struct Case {
        float start;
        float sweep;
        glm::vec2 covered;    // a direction from the centre inside the wedge
        glm::vec2 uncovered;  // and the one opposite
    };
    for (const Case c : {Case{0.0f, 90.0f, {1.0f, 1.0f}, {-1.0f, -1.0f}}, Case{0.0f, -90.0f, {1.0f, -1.0f}, {-1.0f, 1.0f}},
                         Case{180.0f, -90.0f, {-1.0f, 1.0f}, {1.0f, -1.0f}}}) {
        DrawFrame frame;
        DrawUiElement fill = Image({{140.0f, 560.0f}, {800.0f, 800.0f}}, glm::vec4(1.0f));
        fill.filled = true;
        fill.arc = {c.start, c.sweep};
        frame.interface.push_back(fill);
        const std::vector<std::uint8_t> pixels = Draw(frame);
        const glm::vec2 center = fill.rect.Center();
        ExpectNear(At(pixels, center + c.covered * 200.0f), glm::vec4(1.0f), 0.01f);
        ExpectNear(At(pixels, center + c.uncovered * 200.0f), kBackground, 0.01f);
        // The covered direction mirrored in y is the quarter that would be filled if the sweep ran
        // the wrong way round.
        ExpectNear(At(pixels, center + glm::vec2(c.covered.x, -c.covered.y) * 200.0f), kBackground, 0.01f);
    }
}

TEST_F(GlInterfacePassTest, ColourAndAlphaBlendOverWhatIsBehind) {
    DrawFrame frame;
    const glm::vec4 color{1.0f, 0.5f, 0.0f, 0.5f};
    frame.interface.push_back(Image({{100.0f, 100.0f}, {400.0f, 400.0f}}, color));
    frame.interface.push_back(Image({{600.0f, 100.0f}, {400.0f, 400.0f}}, {0.0f, 0.0f, 0.5f, 1.0f}, "gauge.arc"));
    const std::vector<std::uint8_t> pixels = Draw(frame);
    // Half of the element over half of the background: (1, 0.5, 0) and (0.2, 0.4, 0.6) mix to
    // (0.6, 0.45, 0.3). Two 8-bit levels are allowed for rounding.
    ExpectNear(At(pixels, {300.0f, 300.0f}), glm::vec4(glm::vec3(color) * color.w + glm::vec3(kBackground) * (1.0f - color.w), 1.0f),
               2.0f / 255.0f);
    // The middle of the arc's white band (at 0.39 of the picture's width from its centre), tinted.
    const glm::vec4 band = At(pixels, {800.0f + 0.39f * 400.0f, 300.0f});
    // White times the tint (0, 0, 0.5) leaves no red, whereas the background has 0.2. Low red
    // therefore proves that the band was drawn at this point.
    EXPECT_LT(band.x, 0.05f);
    EXPECT_GT(band.z, 0.4f);
}

TEST_F(GlInterfacePassTest, LaterElementsDrawOnTop) {
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
    const UiRect first{{200.0f, 200.0f}, {400.0f, 400.0f}}, second{{400.0f, 400.0f}, {400.0f, 400.0f}};
    // Both orders are tried, so that the result can't come from the colours or places of the
    // squares. (500, 500) lies in both squares and must show the second; (300, 300) lies only in
    // the first.
    for (const bool redFirst : {true, false}) {
        DrawFrame frame;
        frame.interface.push_back(Image(first, redFirst ? red : green));
        frame.interface.push_back(Image(second, redFirst ? green : red));
        const std::vector<std::uint8_t> pixels = Draw(frame);
        ExpectNear(At(pixels, {500.0f, 500.0f}), redFirst ? green : red, 0.01f);
        ExpectNear(At(pixels, {300.0f, 300.0f}), redFirst ? red : green, 0.01f);
    }
}

TEST_F(GlInterfacePassTest, AnUnknownSpriteDrawsThePlaceholder) {
    DrawFrame frame;
    frame.interface.push_back(Image({{300.0f, 300.0f}, {480.0f, 480.0f}}, glm::vec4(1.0f), "no.such.picture"));
    const std::vector<std::uint8_t> pixels = Draw(frame);
    EXPECT_EQ(pass->MissingSprites(), 1);
    // Magenta off the cross, black on it.
    ExpectNear(At(pixels, {540.0f, 400.0f}), {1.0f, 0.0f, 1.0f, 1.0f}, 0.02f);
    ExpectNear(At(pixels, {540.0f, 540.0f}), {0.0f, 0.0f, 0.0f, 1.0f}, 0.02f);
    // Only the name changes, and the count falls back to 0: it covers the latest draw and doesn't
    // add up over the life of the pass.
    frame.interface[0].sprite = "ingame.retry";
    Draw(frame);
    EXPECT_EQ(pass->MissingSprites(), 0);
}

TEST_F(GlInterfacePassTest, EverySpriteTheGameNamesHasAPicture) {
    std::vector<std::string> names = {"gauge.bg", "gauge.arc", "gauge.needle", "ingame.accuracy.perfect",
                                      "ingame.accuracy.great", "ingame.accuracy.nice", "ingame.accuracy.splash",
                                      "ingame.center.bullseye", "ingame.smash", "ingame.retry", "ingame.amazing",
                                      "loading.logo", "guide_flip", "guide_center", "guide_angle", "shadow",
                                      "missions.success", "missions.fail", "particle"};
    // Flip pictures are numbered from 1 to 10, without a leading zero.
    for (int flips = 1; flips <= 10; ++flips) names.push_back("ingame.flip." + std::to_string(flips));
    for (const std::string& name : names) EXPECT_NE(pass->Sprites().Find(name), nullptr) << name;
}

// A frame with a bit of everything: panels, pictures, fills, rotation and both faces.
DrawFrame MixedFrame(int count) {
    static const char* const kSprites[] = {"gauge.arc", "ingame.retry", "", "ingame.flip.3", "shadow"};
    static const char* const kTexts[] = {"TAP TO DIVE", "STAGE 12", "PERFECT!", "x3"};
    DrawFrame frame;
    for (int i = 0; i < count; ++i) {
        // The multipliers scatter the elements without random numbers, so equal counts give equal
        // frames: element 7 lands at (17, 1379). The limits 900 and 1700 leave room for the 180 x
        // 120 rectangle on the screen.
        const glm::vec2 at{static_cast<float>((i * 131) % 900), static_cast<float>((i * 197) % 1700)};
        DrawUiElement element;
        element.rect = {at, {180.0f, 120.0f}};
        element.color = {0.3f + 0.1f * static_cast<float>(i % 7), 0.8f, 0.5f, 0.9f};
        element.rotationDegrees = static_cast<float>(i * 17 % 90);
        if (i % 2 == 0) {
            // Even elements are pictures, so halving the index numbers them 0, 1, 2 and walks
            // through the sprite names in order, including the empty one. Every second picture
            // also gets a radial fill.
            element.sprite = kSprites[i / 2 % 5];
            element.filled = i % 4 == 0;
            element.arc = {90.0f, -static_cast<float>(i * 11 % 360)};
        } else {
            element.kind = DrawUiElement::Kind::Text;
            element.text = kTexts[i / 2 % 4];
            element.fontPixels = 40.0f + static_cast<float>(i % 5) * 10.0f;
            element.font = i % 3 == 0 ? DrawFont::Display : DrawFont::Label;
        }
        frame.interface.push_back(element);
    }
    return frame;
}

TEST_F(GlInterfacePassTest, TheSameFrameDrawsTheSamePicture) {
    const DrawFrame frame = MixedFrame(30);
    const std::vector<std::uint8_t> first = Draw(frame);
    // Compared byte for byte, so nothing the first draw leaves in the pass or in GL may alter the
    // second.
    EXPECT_EQ(Draw(frame), first);
}

// Pictures and texts alternate in this frame, 40 of each, so a new call at each change of kind
// would take 80. The limit of three holds only if both kinds share a batch; the lower bound rules
// out a frame that drew nothing.
TEST_F(GlInterfacePassTest, EightyElementsDrawInAtMostThreeCalls) {
    Draw(MixedFrame(80));
    EXPECT_GE(pass->DrawCalls(), 1);
    EXPECT_LE(pass->DrawCalls(), 3);
}

TEST_F(GlInterfacePassTest, TextThatIsNotUtf8StillDraws) {
    DrawFrame frame;
    const UiRect rect{{100.0f, 800.0f}, {880.0f, 200.0f}};
    // 0xFF can't occur in UTF-8, 0xC3 lacks the byte that should follow it, and the last two bytes
    // begin a three-byte sequence that never ends. The OK between them is valid text and should
    // still leave ink.
    frame.interface.push_back(Text(rect, "\xFF\xC3 OK \xE2\x9C", DrawFont::Display, TextAlignment::MiddleCenter));
    const std::vector<std::uint8_t> pixels = Draw(frame);
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) inked += Changed(pixels, x, y) ? 1 : 0;
    }
    EXPECT_GT(inked, 200);
}

TEST_F(GlInterfacePassTest, WorldSpritesAndLabelsDrawWhereTheCameraSeesThemBehindNearerThings) {
    DrawFrame frame;
    // Left-handed view from z = -10 towards the origin, so the origin falls on the middle of the
    // picture. The 9:16 aspect matches the framebuffer.
    frame.camera.view = glm::lookAtLH(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 9.0f / 16.0f, 0.1f, 100.0f);
    // A shadow at the centre of the view, a height mark above it.
    frame.sprites.push_back({.sprite = "shadow", .model = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)), .color = glm::vec4(1.0f)});
    frame.labels.push_back({.text = "10 M", .model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 4.0f, 0.0f)), .size = 1.5f,
                            .color = glm::vec4(1.0f)});
    // Stands in for Draw because it calls DrawWorld and chooses the cleared depth: 1 is the far
    // end and hides nothing, 0 is the near end and hides whatever is depth tested.
    const auto draw = [&](float clearDepth) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
        glClearDepthf(clearDepth);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass->DrawWorld(frame);
        // The clear depth is GL state that Draw relies on without setting it, so a 0 left here
        // would carry over into later tests.
        glClearDepthf(1.0f);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const auto changedIn = [](const std::vector<std::uint8_t>& pixels, int y0, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < kWidth; ++x) changed += Changed(pixels, x, y) ? 1 : 0;
        }
        return changed;
    };
    const std::vector<std::uint8_t> open = draw(1.0f);
    const glm::vec4 center = At(open, glm::vec2(540.0f, 960.0f));
    EXPECT_LT(center.z, kBackground.z - 0.15f);  // the shadow darkens the middle
    // Counts only rows more than 40 pixels above the middle. The label, at y = 4 and ten units
    // away, is centred about 220 pixels up.
    EXPECT_GT(changedIn(open, kHeight / 2 + 40, kHeight), 150);  // the label's ink above it
    EXPECT_EQ(pass->MissingSprites(), 0);
    // Everything nearer than the sprites hides them.
    EXPECT_EQ(changedIn(draw(0.0f), 0, kHeight), 0);
}

}  // namespace
}  // namespace plunge
