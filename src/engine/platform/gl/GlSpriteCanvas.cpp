/*
 * Composites antialiased shapes and text into a premultiplied float image and converts it to bytes
 * at the end. Paint asks Texels which part of the canvas a layer can touch, then hands covered
 * texels to Over, so layers stack in the order of the calls. Text merges a line's glyph fields
 * into one distance map and sends that through Paint up to three times, for shadow, outline and
 * fill.
 */
#include "engine/platform/gl/GlSpriteCanvas.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {

// Distance given to texels no glyph reaches: large enough that coverage stays zero after an
// outline width is taken off.
constexpr float kFar = 1.0e6f;

}  // namespace

GlSpriteCanvas::GlSpriteCanvas(glm::ivec2 size)
    : _size(size), _pixels(static_cast<std::size_t>(size.x * size.y), glm::vec4(0.0f)) {}

// The pixel is stored premultiplied while `color` is straight. White at alpha 0.5 with full
// coverage over opaque black gives 0.5 + 0 * 0.5 = 0.5 per channel and alpha 0.5 + 1 * 0.5 = 1.
// There is no bounds check, so x and y must lie on the canvas.
void GlSpriteCanvas::Over(int x, int y, glm::vec4 color, float coverage) {
    glm::vec4& pixel = _pixels[static_cast<std::size_t>(y * _size.x + x)];
    const float alpha = color.w * coverage;
    pixel = glm::vec4(glm::vec3(color) * alpha, alpha) + pixel * (1.0f - alpha);
}

// Rows run down while points run up, so region.max.y gives the first row. On a 64-wide canvas,
// min.x = -10 with softness 1 starts at floor(-10 + 32 - 2) = 20. Clamping makes the default
// region the whole canvas and turns an inverted region into an empty span.
glm::ivec4 GlSpriteCanvas::Texels(const Region& region, float softness) const {
    const glm::vec2 half = 0.5f * glm::vec2(_size);
    const float reach = softness + 1.0f;
    const auto clampTo = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    return {clampTo(std::floor(region.min.x + half.x - reach), _size.x), clampTo(std::floor(half.y - region.max.y - reach), _size.y),
            clampTo(std::ceil(region.max.x + half.x + reach), _size.x), clampTo(std::ceil(half.y - region.min.y + reach), _size.y)};
}

void GlSpriteCanvas::Text(GlGlyphFieldCache& glyphs, DrawFont font, std::string_view text, glm::vec2 center, float height,
                          float maxWidth, const TextStyle& style) {
    const FontLineMetrics metrics = glyphs.LineMetrics(font);
    // Glyph pen positions in the face's pixels first, to size the line.
    struct Placed {
        // Points into the glyph cache, so the field must stay where it is while later glyphs are
        // fetched.
        const GlGlyphField* field = nullptr;
        float x = 0.0f;
        float top = 0.0f;
    };
    std::vector<Placed> placed;
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t codepoint = NextCodepoint(text, i);
        if (previous != 0) pen += glyphs.Kerning(font, previous, codepoint);
        previous = codepoint;
        const GlGlyphFieldCache::Glyph& glyph = glyphs.Get(font, codepoint);
        // A glyph without a field, such as a blank, only moves the pen.
        if (glyph.field.width > 0) placed.push_back({&glyph.field, pen + glyph.left, glyph.top});
        pen += glyph.advance;
    }
    // One scale serves both axes, so a line too wide also gets lower. With height 80, a face 100
    // high, a pen at 400 and maxWidth 240, it is min(0.8, 0.6) = 0.6. The pen test avoids dividing
    // by zero for empty text.
    const float scale = std::min(height / metrics.Height(), pen > 0.0f ? maxWidth / pen : 1.0f);
    // The line's baseline so that the face's ascent-to-descent band is centred on `center`.
    const glm::vec2 origin{center.x - 0.5f * pen * scale, center.y - 0.5f * (metrics.ascent + metrics.descent) * scale};
    std::vector<float> distance(_pixels.size(), kFar);
    for (const Placed& glyph : placed) {
        const float left = origin.x + glyph.x * scale, top = origin.y + glyph.top * scale;
        // Only the texels under the glyph's field.
        const int x0 = std::max(0, static_cast<int>(left + 0.5f * static_cast<float>(_size.x)) - 1);
        const int x1 = std::min(_size.x, static_cast<int>(left + 0.5f * static_cast<float>(_size.x) +
                                                          static_cast<float>(glyph.field->width) * scale) + 2);
        const int y0 = std::max(0, static_cast<int>(0.5f * static_cast<float>(_size.y) - top) - 1);
        const int y1 = std::min(_size.y, static_cast<int>(0.5f * static_cast<float>(_size.y) - top +
                                                          static_cast<float>(glyph.field->height) * scale) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p = Point(x, y);
                const float fx = (p.x - left) / scale, fy = (top - p.y) / scale;
                if (fx < 0.0f || fy < 0.0f || fx > static_cast<float>(glyph.field->width) ||
                    fy > static_cast<float>(glyph.field->height)) {
                    continue;
                }
                float& d = distance[static_cast<std::size_t>(y * _size.x + x)];
                // Keeping the smallest distance joins the glyphs into one shape, so a letter's
                // outline is not painted over its neighbour's fill. The field measures in the
                // face's pixels, hence the scale.
                d = std::min(d, glyph.field->Distance(fx, fy) * scale);
            }
        }
    }
    // The inverse of Point. The shadow looks up shifted points that can fall off the canvas, which
    // count as far away.
    const auto at = [&](glm::vec2 p) {
        const int x = static_cast<int>(std::floor(p.x + 0.5f * static_cast<float>(_size.x)));
        const int y = static_cast<int>(std::floor(0.5f * static_cast<float>(_size.y) - p.y));
        if (x < 0 || y < 0 || x >= _size.x || y >= _size.y) return kFar;
        return distance[static_cast<std::size_t>(y * _size.x + x)];
    };
    // Layers reach as far as the line's fields, grown by the outline and moved by the shadow.
    Region inked{glm::vec2(1.0e9f), glm::vec2(-1.0e9f)};
    for (const Placed& glyph : placed) {
        const glm::vec2 topLeft{origin.x + glyph.x * scale, origin.y + glyph.top * scale};
        const glm::vec2 size = glm::vec2(glyph.field->width, glyph.field->height) * scale;
        inked.min = glm::min(inked.min, glm::vec2(topLeft.x, topLeft.y - size.y));
        inked.max = glm::max(inked.max, glm::vec2(topLeft.x + size.x, topLeft.y));
    }
    const glm::vec2 shadowReach = glm::abs(style.shadowOffset) + 3.0f;
    const Region shadowed{inked.min - shadowReach, inked.max + shadowReach};
    if (style.shadow.w > 0.0f) {
        // Looking up p minus the offset moves the shape by plus the offset, and subtracting the
        // outline width grows it, so the shadow matches the outlined text.
        Paint([&](glm::vec2 p) { return at(p - style.shadowOffset) - style.outlineWidth; }, style.shadow, 3.0f, shadowed);
    }
    if (style.outline.w > 0.0f) Paint([&](glm::vec2 p) { return at(p) - style.outlineWidth; }, style.outline, 1.0f, inked);
    // The fill goes last because the outline layer is a grown solid shape that also covers the
    // letters' insides.
    Paint(at, style.fill, 1.0f, inked);
}

std::vector<std::uint8_t> GlSpriteCanvas::Pixels() const {
    std::vector<std::uint8_t> bytes(_pixels.size() * 4);
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            bytes[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(_pixels[i][c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return bytes;
}

}  // namespace plunge
