/*
 * Turns a frame's sprites, texts and interface elements into quads and hands them to one batch.
 * DrawWorld places quads by each object's matrix and leaves the perspective divide to the GPU,
 * while DrawInterface works in screen pixels, y up, and maps them to clip space on the CPU. Both
 * paths build four corners first and then fill in the values those corners share. Each draw calls
 * Begin, queues its quads in the frame's order and flushes before it puts GL state back, then
 * stores its own draw call count.
 */
#include "engine/platform/gl/GlInterfacePass.h"

#include "engine/platform/gl/GlTextLayout.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace plunge {

namespace {

// A plain rectangle's corner radius on the 1920-pixel-tall reference screen.
constexpr float kCornerReference = 16.0f;
constexpr float kReferenceHeight = 1920.0f;
// Start 0 and sweep 7 radians: more than a full turn (about 6.283), so the shader's FillCoverage
// returns 1 before it looks at any angle.
constexpr glm::vec2 kWholeTurn{0.0f, 7.0f};

// Red goes in the lowest byte, which a little-endian machine stores first, as the vertex attribute
// reads it. (1, 0.5, 0, 1) becomes 0xFF0080FF. Values outside 0..1 are clamped, so they can't
// spill into the next channel.
std::uint32_t Pack(glm::vec4 color) {
    const auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return byte(color.x) | byte(color.y) << 8 | byte(color.z) << 16 | byte(color.w) << 24;
}

// Where an element's points go: turned about its pivot in screen pixels, then scaled into the
// viewport and its clip space.
struct Placement {
    glm::vec2 pivot{0.0f};
    glm::vec2 center{0.0f};
    float cosine = 1.0f;
    float sine = 0.0f;
    glm::vec2 toViewport{1.0f};
    glm::vec2 viewportSize{1.0f};

    // The element's pivot is a fraction of its rect: (0.5, 0.5) turns it about its middle, (0, 0)
    // about its min corner.
    Placement(const DrawUiElement& element, glm::vec2 scale, glm::vec2 size)
        : pivot(element.rect.min + element.pivot * element.rect.size),
          center(element.rect.Center()),
          cosine(std::cos(glm::radians(element.rotationDegrees))),
          sine(std::sin(glm::radians(element.rotationDegrees))),
          toViewport(scale),
          viewportSize(size) {}

    GlInterfaceVertex At(glm::vec2 point, glm::vec2 uv) const {
        const glm::vec2 d = point - pivot;
        // Turning before scaling keeps the element's shape in screen pixels; a positive angle
        // turns counter-clockwise.
        const glm::vec2 turned = pivot + glm::vec2(cosine * d.x - sine * d.y, sine * d.x + cosine * d.y);
        GlInterfaceVertex vertex;
        // With a 1000x2000 screen on a 500x1000 viewport, point (250, 500) scales to (125, 250), a
        // quarter of the way, and lands at -0.5 on both axes.
        vertex.position = glm::vec4(turned * toViewport / viewportSize * 2.0f - 1.0f, 0.0f, 1.0f);
        vertex.uv = uv;
        // Taken from the unturned point, so the shader's corner and fill sums stay aligned with
        // the element. The unit is viewport pixels, the same as the half size AddImage passes.
        vertex.local = (point - center) * toViewport;
        return vertex;
    }
};

// The corners of an axis-aligned box with its field's texture corners, counter-clockwise from
// the bottom left; uv's top is the picture's top row.
template <class At>
GlInterfaceQuad Corners(glm::vec2 min, glm::vec2 max, glm::vec4 uv, const At& at) {
    return {at(min, {uv.x, uv.w}), at({max.x, min.y}, {uv.z, uv.w}), at(max, {uv.z, uv.y}), at({min.x, max.y}, {uv.x, uv.y})};
}

// All four corners get equal values, so interpolation across the quad leaves them constant.
void Finish(GlInterfaceQuad& quad, glm::vec4 shape, glm::vec2 arc, glm::vec4 color) {
    const std::uint32_t packed = Pack(color);
    for (GlInterfaceVertex& vertex : quad) {
        vertex.shape = shape;
        vertex.arc = arc;
        vertex.color = packed;
    }
}

float ModeOf(DrawFont font) {
    return static_cast<float>(font == DrawFont::Display ? GlInterfaceMode::Display : GlInterfaceMode::Label);
}

// Corners on an object's XY plane in the world, placed by its model-to-clip transform.
auto InWorld(const glm::mat4& toClip) {
    // The matrix is captured by reference and has to outlive the returned function, so callers
    // keep it in a named local. `local` stays zero, as world quads use a whole turn and no
    // corners, and nothing then reads it.
    return [&toClip](glm::vec2 point, glm::vec2 uv) {
        GlInterfaceVertex vertex;
        vertex.position = toClip * glm::vec4(point, 0.0f, 1.0f);
        vertex.uv = uv;
        return vertex;
    };
}

}  // namespace

GlInterfacePass::GlInterfacePass(GlyphSource& glyphs) : _sprites(glyphs), _glyphs(glyphs) {}

void GlInterfacePass::Begin() {
    // The units must match those the batch gave its samplers: sprites 0, glyphs 1.
    _sprites.Bind(0);
    _glyphs.Bind(1);
    _batch.Begin(_glyphs.TexelSize());
    _batch.ResetDrawCalls();
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, so the source factor is one; GL_SRC_ALPHA
    // would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // World quads can be seen from behind, and culling would hide them there.
    glDisable(GL_CULL_FACE);
}

const GlSpriteAtlas::Entry& GlInterfacePass::Sprite(std::string_view name, int& missing) const {
    if (const GlSpriteAtlas::Entry* entry = _sprites.Find(name)) return *entry;
    // Counts uses, not names: one unknown name on three quads adds three. The caller passes the
    // counter of its own pass.
    ++missing;
    return _sprites.Placeholder();
}

void GlInterfacePass::DrawWorld(const DrawFrame& frame) {
    _worldMissing = 0;
    Begin();
    glEnable(GL_DEPTH_TEST);
    // Without depth writes, a quad's transparent margin can't cut a hole in quads drawn after it;
    // the scene's depth still hides what lies behind.
    glDepthMask(GL_FALSE);
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    for (const DrawWorldSprite& sprite : frame.sprites) {
        const glm::mat4 toClip = viewProjection * sprite.model;
        const auto at = InWorld(toClip);
        GlInterfaceQuad quad = Corners(glm::vec2(-0.5f), glm::vec2(0.5f), Sprite(sprite.sprite, _worldMissing).uv, at);
        Finish(quad, {0.0f, 0.0f, 0.0f, static_cast<float>(GlInterfaceMode::Sprite)}, kWholeTurn, sprite.color);
        _batch.Add(quad);
    }
    for (const DrawWorldText& label : frame.labels) {
        const glm::mat4 toClip = viewProjection * label.model;
        const auto at = InWorld(toClip);
        const float scale = label.size / _glyphs.Metrics(DrawFont::Display).Height();
        LayoutText(_glyphs, DrawFont::Display, label.text, scale, TextAlignment::MiddleCenter, UiRect{},
                   [&](const GlGlyph& glyph, glm::vec2 topLeft, glm::vec2 size) {
                       // The layout gives the top left corner with y up, so the bottom edge is the
                       // top minus the height.
                       GlInterfaceQuad quad = Corners({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, glyph.uv, at);
                       Finish(quad, {0.0f, 0.0f, 0.0f, ModeOf(DrawFont::Display)}, kWholeTurn, label.color);
                       _batch.Add(quad);
                   });
    }
    // Quads are drawn here, not when added, so the flush must come before the state is restored
    // and the calls are counted.
    _batch.Flush();
    _worldCalls = _batch.DrawCalls();
    // A depth clear obeys this mask too, so leaving it off would keep the next clear from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlInterfacePass::DrawInterface(const DrawFrame& frame, const DrawViewport& viewport) {
    _interfaceMissing = 0;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    Begin();
    glDisable(GL_DEPTH_TEST);
    const glm::vec2 viewportSize(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    // At least one pixel each way, so a frame with an empty screen doesn't divide by zero.
    const glm::vec2 screen(glm::max(frame.screen, glm::ivec2(1)));
    const glm::vec2 toViewport = viewportSize / screen;
    for (const DrawUiElement& element : frame.interface) {
        // With depth testing off, later elements cover earlier ones, so list order is the stacking
        // order.
        if (element.kind == DrawUiElement::Kind::Text) AddText(element, toViewport, viewportSize);
        else AddImage(element, toViewport, viewportSize, screen);
    }
    _batch.Flush();
    _interfaceCalls = _batch.DrawCalls();
    glDisable(GL_BLEND);
}

void GlInterfacePass::AddImage(const DrawUiElement& element, glm::vec2 toViewport, glm::vec2 viewportSize, glm::vec2 screen) {
    // Leaving before the sprite lookup also keeps an invisible element out of the missing count.
    if (element.color.w <= 0.0f) return;
    const Placement placement(element, toViewport, viewportSize);
    const auto at = [&](glm::vec2 point, glm::vec2 uv) { return placement.At(point, uv); };
    const glm::vec2 half = element.rect.size * 0.5f * toViewport;
    const bool plain = element.sprite.empty();
    const glm::vec4 uv = plain ? glm::vec4(0.0f) : Sprite(element.sprite, _interfaceMissing).uv;
    // Panels and buttons get soft corners; what spans the screen (backdrops, bars) stays square.
    const bool spans = element.rect.size.x >= screen.x;
    // On a 960-pixel-high viewport the radius is 16 * 960 / 1920 = 8; a bar with a half height of
    // 5 gets 5, as a radius can't exceed either half side.
    const float corner = plain && !spans ? std::min({kCornerReference * viewportSize.y / kReferenceHeight, half.x, half.y}) : 0.0f;
    // An unfilled element ignores its own arc and is drawn whole.
    const glm::vec2 arc = element.filled ? glm::radians(glm::vec2(element.arc.startDegrees, element.arc.sweepDegrees)) : kWholeTurn;
    GlInterfaceQuad quad = Corners(element.rect.min, element.rect.Max(), uv, at);
    const auto mode = static_cast<float>(plain ? GlInterfaceMode::Plain : GlInterfaceMode::Sprite);
    Finish(quad, {half, corner, mode}, arc, element.color);
    _batch.Add(quad);
}

void GlInterfacePass::AddText(const DrawUiElement& element, glm::vec2 toViewport, glm::vec2 viewportSize) {
    if (element.color.w <= 0.0f || element.text.empty()) return;
    const Placement placement(element, toViewport, viewportSize);
    // Every glyph turns about the element's pivot rather than its own, so the text rotates as one
    // block.
    const auto at = [&](glm::vec2 point, glm::vec2 uv) { return placement.At(point, uv); };
    // Screen pixels per source pixel: fontPixels sets the height of a line, not of a letter.
    const float scale = element.fontPixels / _glyphs.Metrics(element.font).Height();
    const float mode = ModeOf(element.font);
    LayoutText(_glyphs, element.font, element.text, scale, element.alignment, element.rect,
               [&](const GlGlyph& glyph, glm::vec2 topLeft, glm::vec2 size) {
                   GlInterfaceQuad quad = Corners({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, glyph.uv, at);
                   // The text modes read neither half size nor corner radius, so only the mode is
                   // set.
                   Finish(quad, {0.0f, 0.0f, 0.0f, mode}, kWholeTurn, element.color);
                   _batch.Add(quad);
               });
}

}  // namespace plunge
