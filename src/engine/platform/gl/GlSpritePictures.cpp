#include "engine/platform/gl/GlSpritePictures.h"

#include "engine/platform/gl/GlSpriteCanvas.h"
#include "engine/platform/gl/GlSpriteShapes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <string_view>

namespace plunge {

namespace {

using namespace GlSpriteShapes;
using Style = GlSpriteCanvas::TextStyle;

constexpr float kPi = 3.14159265f;
constexpr int kFieldSpread = 8;
// Counts the calling thread as well as the helpers.
constexpr unsigned kMaxPainters = 6;
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kNavy{0.08f, 0.12f, 0.3f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.1f, 0.35f};
constexpr glm::vec4 kOrange{1.0f, 0.48f, 0.12f, 1.0f};
constexpr glm::vec4 kRed{0.95f, 0.25f, 0.22f, 1.0f};
constexpr glm::vec4 kSky{0.25f, 0.7f, 1.0f, 1.0f};
constexpr glm::vec4 kDeep{0.05f, 0.35f, 0.78f, 1.0f};
constexpr glm::vec4 kGreen{0.22f, 0.85f, 0.4f, 1.0f};

// A vertical blend from `top` at y = +half to `bottom` at y = -half.
auto Vertical(glm::vec4 top, glm::vec4 bottom, float half) {
    // With half = 40, y = 20 gives 0.5 + 0.25 = 0.75, three quarters of the way to `top`. Beyond
    // either end the colour stays constant.
    return [=](glm::vec2 p) { return glm::mix(bottom, top, glm::clamp(0.5f + 0.5f * p.y / half, 0.0f, 1.0f)); };
}

// Scales the colour only; the alpha is kept.
glm::vec4 Darker(glm::vec4 color, float amount) { return {glm::vec3(color) * amount, color.w}; }

// The shadow falls to the right and down, since y points up.
Style Bold(glm::vec4 fill, glm::vec4 outline, float outlineWidth) {
    return {.fill = fill, .outline = outline, .outlineWidth = outlineWidth, .shadow = kShadow, .shadowOffset = {3.0f, -4.0f}};
}

// A triangle pointing along `direction` from its base centre at `at`.
float Arrowhead(glm::vec2 p, glm::vec2 at, glm::vec2 direction, float length, float halfWidth) {
    // `direction` turned a quarter counterclockwise. It has to be a unit vector for the length and
    // half width to be in texels.
    const glm::vec2 side{-direction.y, direction.x};
    return Triangle(p, at - side * halfWidth, at + side * halfWidth, at + direction * length);
}

// A clockwise circular arrow about `center`: the arc and its head where it ends.
void CircularArrow(GlSpriteCanvas& canvas, glm::vec2 center, float radius, float halfThickness, glm::vec4 color) {
    // Angles are in radians and grow counterclockwise, so clockwise motion ends at the smaller one
    // and the head sits at kFrom. The arc spans 4.7 of about 6.28, leaving a gap of roughly a
    // quarter turn for the head.
    constexpr float kFrom = 0.9f, kTo = 5.6f;
    const auto region = GlSpriteCanvas::Around(center, glm::vec2(radius + halfThickness * 4.0f));
    canvas.Paint([=](glm::vec2 p) { return Arc(p, center, radius, halfThickness, kFrom, kTo); }, color, 1.0f, region);
    const glm::vec2 end = center + radius * glm::vec2(std::cos(kFrom), std::sin(kFrom));
    const glm::vec2 clockwise{std::sin(kFrom), -std::cos(kFrom)};
    // The base is pulled back by half the line's thickness so the head overlaps the arc and no
    // seam shows.
    canvas.Paint([=](glm::vec2 p) { return Arrowhead(p, end - clockwise * halfThickness, clockwise, halfThickness * 3.2f, halfThickness * 2.4f); },
                 color, 1.0f, region);
}

// A diver's figure stretched head first from the feet at `feet`, arms past the head to joined hands.
void Diver(GlSpriteCanvas& canvas, glm::vec2 feet, glm::vec2 head, float width, glm::vec4 color) {
    // Feet and head must differ, or there is no direction to normalise.
    const glm::vec2 along = glm::normalize(head - feet);
    const glm::vec2 side{-along.y, along.x};
    // The joints follow from the feet, the head and the width. In the logo, with feet at y = 118,
    // head at 34 and width 15, the shoulders land at 50.5, the hips at 87.6 and the hands at 5.5.
    // The hands therefore reach past `head` by 1.9 widths, which callers have to leave room for.
    const glm::vec2 shoulders = head - along * width * 1.1f;
    const glm::vec2 hips = feet + (shoulders - feet) * 0.45f;
    const glm::vec2 hands = head + along * width * 1.9f;
    const glm::vec2 reach(width * 3.0f);
    const GlSpriteCanvas::Region region{glm::min(feet, hands) - reach, glm::max(feet, hands) + reach};
    canvas.Paint([=](glm::vec2 p) {
        // Limbs, trunk and head are joined into one distance, so the figure is a single layer and
        // overlaps do not show even in a translucent colour.
        return std::min({Stroke(p, feet, hips, width * 0.4f, width * 0.62f), Stroke(p, hips, shoulders, width * 0.62f, width * 0.8f),
                         Circle(p, head, width * 0.62f), Stroke(p, shoulders + side * width * 0.7f, hands, width * 0.28f, width * 0.22f),
                         Stroke(p, shoulders - side * width * 0.7f, hands, width * 0.28f, width * 0.22f)});
    }, color, 1.0f, region);
}

GlSpritePicture Finish(std::string name, const GlSpriteCanvas& canvas) {
    return {std::move(name), glm::ivec2(canvas.Size()), canvas.Pixels()};
}

// A word on a pill: the accuracy verdicts.
GlSpritePicture Badge(GlGlyphFieldCache& glyphs, std::string name, std::string_view word, glm::vec4 top, glm::vec4 bottom) {
    GlSpriteCanvas canvas({300, 120});
    // A corner radius equal to half the height rounds the ends fully into a pill.
    const glm::vec2 half{142.0f, 46.0f};
    canvas.Paint([=](glm::vec2 p) { return Box(p, {0.0f, -5.0f}, half, half.y); }, kShadow, 6.0f);
    canvas.Paint([=](glm::vec2 p) { return Box(p, glm::vec2(0.0f), half, half.y); }, Vertical(top, bottom, half.y));
    canvas.Paint([=](glm::vec2 p) { return std::abs(Box(p, glm::vec2(0.0f), half - 7.0f, half.y - 7.0f)) - 2.0f; },
                 glm::vec4(1.0f, 1.0f, 1.0f, 0.7f));
    canvas.Text(glyphs, DrawFont::Display, word, {0.0f, -2.0f}, 80.0f, 240.0f, Bold(kWhite, Darker(bottom, 0.45f), 5.0f));
    return Finish(std::move(name), canvas);
}

// A word over a burst: the big reactions.
GlSpritePicture BurstWord(GlGlyphFieldCache& glyphs, std::string name, std::string_view word, glm::ivec2 size, glm::vec4 top,
                      glm::vec4 bottom, glm::vec2 squash) {
    GlSpriteCanvas canvas(size);
    const float half = 0.5f * static_cast<float>(size.y);
    // Scaling p down stretches the shape: with squash.x = 0.45 the burst gets 1 / 0.45, about 2.2
    // times, wider. For a 350 by 150 picture the tips reach 75 * 0.97 / 0.45 = 162 texels
    // sideways, inside the half width of 175. A larger size or smaller squash needs this checked
    // again, because the canvas cuts off what does not fit.
    canvas.Paint([=](glm::vec2 p) { return Burst(p * squash, glm::vec2(0.0f), half * 0.62f, half * 0.97f, 18); },
                 Vertical(top, bottom, half));
    canvas.Paint([=](glm::vec2 p) { return Burst(p * squash, glm::vec2(0.0f), half * 0.5f, half * 0.8f, 18); },
                 glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    canvas.Text(glyphs, DrawFont::Display, word, glm::vec2(0.0f), half * 1.1f, static_cast<float>(size.x) * 0.92f,
                Bold(kWhite, Darker(bottom, 0.4f), 6.0f));
    return Finish(std::move(name), canvas);
}

GlSpritePicture FlipWord(GlGlyphFieldCache& glyphs, int flips) {
    GlSpriteCanvas canvas({210, 90});
    const std::string word = flips == 1 ? "FLIP!" : std::to_string(flips) + " FLIPS!";
    // Warmer with every turn.
    const glm::vec4 fill = glm::mix(glm::vec4(1.0f, 0.95f, 0.35f, 1.0f), glm::vec4(1.0f, 0.45f, 0.3f, 1.0f),
                                    glm::clamp(static_cast<float>(flips - 1) / 6.0f, 0.0f, 1.0f));
    canvas.Text(glyphs, DrawFont::Display, word, {0.0f, 0.0f}, 76.0f, 196.0f, Bold(fill, {0.35f, 0.08f, 0.45f, 1.0f}, 5.0f));
    return Finish("ingame.flip." + std::to_string(flips), canvas);
}

GlSpritePicture GaugeBackground() {
    GlSpriteCanvas canvas({300, 300});
    constexpr float kMid = 116.0f, kHalf = 30.0f;
    // The half ring lies above the centre, so most of the lower half is skipped; 32 texels below
    // it are kept for the ends of the band. The outer edge at 116 + 30 = 146 fits within 150.
    const GlSpriteCanvas::Region upper{{-150.0f, -kHalf - 2.0f}, glm::vec2(150.0f)};
    canvas.Paint([](glm::vec2 p) { return Arc(p, glm::vec2(0.0f), kMid, kHalf, 0.0f, kPi); }, glm::vec4(0.05f, 0.1f, 0.22f, 0.55f), 1.0f,
                 upper);
    canvas.Paint([](glm::vec2 p) { return std::abs(Arc(p, glm::vec2(0.0f), kMid, kHalf, 0.0f, kPi)) - 1.5f; },
                 glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), 1.0f, upper);
    const auto hub = GlSpriteCanvas::Around(glm::vec2(0.0f), glm::vec2(16.0f));
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 15.0f); }, kNavy, 1.0f, hub);
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 10.0f); }, kWhite, 1.0f, hub);
    return Finish("gauge.bg", canvas);
}

// A full ring, unlike the half ring of the background. It shares the middle radius of 116 but is
// narrower, 91 to 141 against 86 to 146, so 5 texels of background show on either side.
GlSpritePicture GaugeArc() {
    GlSpriteCanvas canvas({300, 300});
    constexpr float kMid = 116.0f, kHalf = 25.0f;
    canvas.Paint([](glm::vec2 p) { return Ring(p, glm::vec2(0.0f), kMid, kHalf); }, [](glm::vec2 p) {
        // A touch darker toward the inside, so the band looks rounded.
        const float t = glm::clamp((glm::length(p) - (kMid - kHalf)) / (2.0f * kHalf), 0.0f, 1.0f);
        return glm::vec4(glm::vec3(glm::mix(0.8f, 1.0f, t)), 1.0f);
    });
    return Finish("gauge.arc", canvas);
}

// The thick end is on the right and the thin tip on the left. With its rim the thick end reaches
// 66 + 5 + 1.2 = 72.2, just inside the half width of 73.
GlSpritePicture GaugeNeedle() {
    GlSpriteCanvas canvas({146, 14});
    const auto needle = [](glm::vec2 p) { return Stroke(p, {66.0f, 0.0f}, {-68.0f, 0.0f}, 5.0f, 1.6f); };
    // The same shape grown by 1.2 texels and painted first leaves a dark rim around the white
    // needle.
    canvas.Paint([&](glm::vec2 p) { return needle(p) - 1.2f; }, glm::vec4(0.05f, 0.08f, 0.2f, 0.7f));
    canvas.Paint(needle, kWhite);
    return Finish("gauge.needle", canvas);
}

GlSpritePicture BullsEye() {
    GlSpriteCanvas canvas({130, 130});
    canvas.Paint([](glm::vec2 p) { return Circle(p, {0.0f, -3.0f}, 60.0f); }, kShadow, 4.0f);
    // Radii must run from large to small: each disc is painted over the one before, and what stays
    // visible of it is a band. Even entries are red, so the edge and the centre both are.
    constexpr float kRings[] = {60.0f, 50.0f, 38.0f, 26.0f, 13.0f};
    for (int i = 0; i < 5; ++i) {
        const float radius = kRings[i];
        canvas.Paint([=](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), radius); }, i % 2 == 0 ? kRed : kWhite);
    }
    canvas.Paint([](glm::vec2 p) { return Ring(p, glm::vec2(0.0f), 59.0f, 2.0f); }, kWhite);
    return Finish("ingame.center.bullseye", canvas);
}

GlSpritePicture Retry() {
    GlSpriteCanvas canvas({90, 90});
    canvas.Paint([](glm::vec2 p) { return Circle(p, {0.0f, -3.0f}, 40.0f); }, kShadow, 4.0f);
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 40.0f); }, Vertical(kWhite, {0.85f, 0.9f, 0.97f, 1.0f}, 40.0f));
    CircularArrow(canvas, {-1.0f, -1.0f}, 20.0f, 4.5f, kNavy);
    return Finish("ingame.retry", canvas);
}

GlSpritePicture Logo(GlGlyphFieldCache& glyphs) {
    GlSpriteCanvas canvas({320, 320});
    constexpr float kRadius = 148.0f;
    canvas.Paint([](glm::vec2 p) { return Circle(p, {0.0f, -5.0f}, kRadius); }, kShadow, 8.0f);
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), kRadius); }, Vertical(kSky, kDeep, kRadius));
    // The sea: a wavy line across the lower part of the disc.
    const auto sea = [](glm::vec2 p) {
        // Inside the disc and below the wave at once: p.y minus the wave's height is negative
        // under the line, for example -50 + 20 = -30 at x = 0, y = -50.
        return std::max(Circle(p, glm::vec2(0.0f), kRadius), p.y - (-20.0f + 7.0f * std::sin(p.x / 16.0f)));
    };
    canvas.Paint(sea, glm::vec4(0.1f, 0.55f, 0.95f, 1.0f));
    // The wave formula is the one in `sea`, and the two must change together or the white crest
    // leaves the water's edge. The crest stops 4 texels inside the disc, where the white rim
    // painted later covers its ends.
    canvas.Paint([&](glm::vec2 p) { return std::max(std::abs(p.y - (-20.0f + 7.0f * std::sin(p.x / 16.0f))) - 2.5f,
                                                    Circle(p, glm::vec2(0.0f), kRadius - 4.0f)); },
                 glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    // The hands end at y = 5.5, above the wave, whose highest point is -13.
    Diver(canvas, {0.0f, 118.0f}, {0.0f, 34.0f}, 15.0f, kWhite);
    canvas.Paint([](glm::vec2 p) { return Ring(p, glm::vec2(0.0f), kRadius - 3.0f, 3.5f); }, kWhite);
    canvas.Text(glyphs, DrawFont::Display, "PLUNGE", {0.0f, -75.0f}, 86.0f, 250.0f, Bold(kWhite, kNavy, 5.0f));
    return Finish("loading.logo", canvas);
}

// A card that explains a mission: a coloured band with its caption over a picture.
GlSpriteCanvas GuideCard(GlGlyphFieldCache& glyphs, std::string_view caption, glm::vec4 band) {
    // The canvas is returned unfinished so that callers can paint their picture below the band,
    // under y = 88.
    GlSpriteCanvas canvas({320, 320});
    static constexpr glm::vec2 kHalf{148.0f, 148.0f};
    static constexpr float kCorner = 28.0f, kBandBottom = 88.0f;
    canvas.Paint([](glm::vec2 p) { return Box(p, {0.0f, -5.0f}, kHalf, kCorner); }, kShadow, 8.0f);
    canvas.Paint([](glm::vec2 p) { return Box(p, glm::vec2(0.0f), kHalf, kCorner); }, kWhite);
    // kBandBottom - p.y is negative above y = 88, so the max keeps the card's top with its rounded
    // corners. The blend spans the whole card, and at the band's lower edge it is still 0.5 + 0.5
    // * 88 / 148 = 0.8 of the way to the top colour, so the band darkens only slightly.
    canvas.Paint([](glm::vec2 p) { return std::max(Box(p, glm::vec2(0.0f), kHalf, kCorner), kBandBottom - p.y); },
                 Vertical(band, Darker(band, 0.8f), kHalf.y), 1.0f, {{-kHalf.x, kBandBottom}, kHalf});
    // The caption's centre at 118 is midway between the band's edges, 88 and 148.
    canvas.Text(glyphs, DrawFont::Display, caption, {0.0f, 118.0f}, 46.0f, 270.0f, Bold(kWhite, Darker(band, 0.45f), 3.0f));
    return canvas;
}

GlSpritePicture GuideFlip(GlGlyphFieldCache& glyphs) {
    GlSpriteCanvas canvas = GuideCard(glyphs, "DO FLIPS!", kOrange);
    CircularArrow(canvas, {0.0f, -35.0f}, 80.0f, 9.0f, kOrange);
    // Tucked: a ball of a body and a head.
    canvas.Paint([](glm::vec2 p) { return std::min(Circle(p, {-6.0f, -42.0f}, 26.0f), Circle(p, {24.0f, -10.0f}, 14.0f)); }, kNavy);
    return Finish("guide_flip", canvas);
}

GlSpritePicture GuideCenter(GlGlyphFieldCache& glyphs) {
    GlSpriteCanvas canvas = GuideCard(glyphs, "HIT THE CENTER!", kRed);
    // Painted from large to small, as each disc covers the middle of the last.
    constexpr float kRings[] = {100.0f, 74.0f, 48.0f, 22.0f};
    for (int i = 0; i < 4; ++i) {
        const float radius = kRings[i];
        // Scaling y by 2.4 flattens the circles into ellipses, like a target seen at a slant. The
        // centre is given in scaled units: -220 / 2.4 puts it at y = -92, and the largest ring is
        // 100 / 2.4 = 42 texels high on either side, so it ends at -133, above the card's edge at
        // -148.
        canvas.Paint([=](glm::vec2 p) { return Circle(p * glm::vec2(1.0f, 2.4f), {0.0f, -220.0f}, radius); },
                     i % 2 == 0 ? kRed : glm::vec4(1.0f, 0.9f, 0.88f, 1.0f));
    }
    // Painted after the rings, so the hands, reaching down to about -63, lie over the target.
    Diver(canvas, {0.0f, 72.0f}, {0.0f, -36.0f}, 14.0f, kNavy);
    return Finish("guide_center", canvas);
}

GlSpritePicture GuideAngle(GlGlyphFieldCache& glyphs) {
    GlSpriteCanvas canvas = GuideCard(glyphs, "DIVE STRAIGHT!", kGreen);
    // A dashed plumb line, the diver along it and the small angle it may lean.
    canvas.Paint([](glm::vec2 p) {
        // Dashes of 12 texels with gaps of 12. At y = 0, fmod(400, 24) = 16 and |16 - 12| - 6 =
        // -2, inside a dash; at y = 8 the remainder is 0 and the result 6, in a gap. Adding 400
        // keeps the argument positive on this canvas, because fmod takes the sign of its first
        // argument and the pattern would break below zero.
        const float dash = std::abs(std::fmod(p.y + 400.0f, 24.0f) - 12.0f) - 6.0f;
        // Cuts the dashes to a strip 5 texels wide from y = -140 to y = 80.
        return std::max({std::abs(p.x) - 2.5f, dash, std::abs(p.y + 30.0f) - 110.0f});
    }, glm::vec4(0.6f, 0.65f, 0.75f, 1.0f));
    // Centred near the diver's feet and opening 0.3 radians, about 17 degrees, to either side of
    // straight down.
    canvas.Paint([](glm::vec2 p) { return Arc(p, {0.0f, 60.0f}, 120.0f, 4.0f, -kPi * 0.5f - 0.3f, -kPi * 0.5f + 0.3f); }, kGreen);
    Diver(canvas, {0.0f, 62.0f}, {0.0f, -46.0f}, 15.0f, kNavy);
    return Finish("guide_angle", canvas);
}

// A mission's outcome: a disc (tinted by the element) with a dark tick or cross.
GlSpritePicture MissionMark(std::string name, bool success) {
    GlSpriteCanvas canvas({64, 64});
    canvas.Paint([](glm::vec2 p) { return Circle(p, {0.0f, -2.0f}, 29.0f); }, kShadow, 3.0f);
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 29.0f); }, kWhite);
    canvas.Paint([](glm::vec2 p) { return Ring(p, glm::vec2(0.0f), 25.0f, 1.2f); }, glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    const glm::vec4 ink{0.1f, 0.1f, 0.12f, 1.0f};
    if (success) {
        canvas.Paint([](glm::vec2 p) {
            // Both strokes meet at (-4, -9), the tick's lowest corner.
            return std::min(Stroke(p, {-13.0f, 1.0f}, {-4.0f, -9.0f}, 4.5f, 4.5f), Stroke(p, {-4.0f, -9.0f}, {14.0f, 11.0f}, 4.5f, 4.5f));
        }, ink);
    } else {
        canvas.Paint([](glm::vec2 p) {
            return std::min(Stroke(p, {-11.0f, -11.0f}, {11.0f, 11.0f}, 4.5f, 4.5f), Stroke(p, {-11.0f, 11.0f}, {11.0f, -11.0f}, 4.5f, 4.5f));
        }, ink);
    }
    return Finish(std::move(name), canvas);
}

GlSpritePicture Shadow() {
    GlSpriteCanvas canvas({64, 64});
    // The blur is wider than the disc. Coverage is 0.5 + 14 / 30 = 0.97 at the centre and reaches
    // zero 15 texels beyond the edge, at radius 29, so the fade ends before the canvas's half
    // width of 32.
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 14.0f); }, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), 30.0f);
    return Finish("shadow", canvas);
}

// A soft white dot the interface's sparks take their colour on.
GlSpritePicture Particle() {
    GlSpriteCanvas canvas({32, 32});
    // Fades out at radius 6 + 7 = 13, inside the half width of 16, so no square edge shows.
    canvas.Paint([](glm::vec2 p) { return Circle(p, glm::vec2(0.0f), 6.0f); }, glm::vec4(1.0f), 14.0f);
    return Finish("particle", canvas);
}

// Loud on purpose: a picture nobody drew.
GlSpritePicture Placeholder() {
    GlSpriteCanvas canvas({32, 32});
    canvas.Paint([](glm::vec2 p) { return Box(p, glm::vec2(0.0f), glm::vec2(15.0f), 2.0f); }, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    // The factor 0.7071 turns |x - y| into the true distance from the diagonal, which makes both
    // strokes of the cross 4 texels thick.
    canvas.Paint([](glm::vec2 p) { return std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) * 0.7071f - 2.0f; },
                 glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The atlas looks this name up once at start and hands the entry out by reference, so this
    // picture has to stay in the list of painters.
    return Finish(kPlaceholderSprite, canvas);
}

}  // namespace

std::vector<GlSpritePicture> PaintSpritePictures(GlyphSource& source) {
    // The painters hold this cache by reference, so it has to outlive the threads, which are
    // joined before the function returns.
    GlGlyphFieldCache glyphs(source, kFieldSpread);
    std::vector<std::function<GlSpritePicture()>> painters = {
        GaugeBackground,
        GaugeArc,
        GaugeNeedle,
        [&] { return Badge(glyphs, "ingame.accuracy.perfect", "PERFECT!", {1.0f, 0.85f, 0.25f, 1.0f}, kOrange); },
        [&] { return Badge(glyphs, "ingame.accuracy.great", "GREAT!", {0.45f, 0.95f, 0.45f, 1.0f}, {0.1f, 0.65f, 0.3f, 1.0f}); },
        [&] { return Badge(glyphs, "ingame.accuracy.nice", "NICE!", {0.4f, 0.8f, 1.0f, 1.0f}, {0.15f, 0.45f, 0.95f, 1.0f}); },
        [&] { return Badge(glyphs, "ingame.accuracy.splash", "SPLASH", {0.75f, 0.6f, 1.0f, 1.0f}, {0.45f, 0.3f, 0.8f, 1.0f}); },
        BullsEye,
        [&] { return BurstWord(glyphs, "ingame.smash", "SMASH!", {350, 150}, {1.0f, 0.55f, 0.3f, 1.0f}, kRed, {0.45f, 1.0f}); },
        [&] { return BurstWord(glyphs, "ingame.amazing", "AMAZING!", {432, 216}, {1.0f, 0.92f, 0.35f, 1.0f}, kOrange, {0.5f, 1.0f}); },
        Retry,
        [&] { return Logo(glyphs); },
        [&] { return GuideFlip(glyphs); },
        [&] { return GuideCenter(glyphs); },
        [&] { return GuideAngle(glyphs); },
        [] { return MissionMark("missions.success", true); },
        [] { return MissionMark("missions.fail", false); },
        Shadow,
        Particle,
        Placeholder,
    };
    constexpr int kFlipPictures = 10;
    // `flips` is captured by value because the painters run after the loop has ended.
    for (int flips = 1; flips <= kFlipPictures; ++flips) painters.push_back([&glyphs, flips] { return FlipWord(glyphs, flips); });
    // Each picture is its own: they paint side by side, the start-up's largest cost.
    std::vector<GlSpritePicture> pictures(painters.size());
    // Hands out the indices. The atomic increment gives every caller a different one, so no two
    // threads paint the same picture or write the same element, and `pictures`, sized beforehand,
    // needs no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < painters.size(); i = next++) pictures[i] = painters[i]();
    };
    // hardware_concurrency may return 0, which max turns into 1, leaving no helpers and the caller
    // to paint alone. With 8 hardware threads this is min(6, 8) - 1 = 5 helpers.
    const unsigned helpers = std::min(kMaxPainters, std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    // The calling thread paints too, and this returns once there are no indices left to take.
    work();
    // Others may still be busy with their last picture. Joining waits for them and makes their
    // results visible here; the pictures come out in the painters' order whichever thread painted
    // them.
    for (std::thread& thread : threads) thread.join();
    return pictures;
}

}  // namespace plunge
