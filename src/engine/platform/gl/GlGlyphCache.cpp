/*
 * Builds each glyph on its first request and keeps it for good. Get looks in a direct table for
 * codepoints below kDirect and in a map for the rest; on a miss, Make renders the image, turns it
 * into a field and uploads that to the atlas. Kerning is remembered only for pairs in the direct
 * range.
 */
#include "engine/platform/gl/GlGlyphCache.h"

#include <cmath>
#include <limits>

namespace plunge {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr std::size_t kExpectedOthers = 64;

}  // namespace

GlGlyphCache::GlGlyphCache(GlyphSource& source)
    : _source(source), _atlas(kAtlasWidth, kAtlasHeight, GlAtlas::Format::Alpha) {
    _metrics[0] = source.LineMetrics(DrawFont::Label);
    _metrics[1] = source.LineMetrics(DrawFont::Display);
    _others.reserve(kExpectedOthers);
    // NaN marks a pair not asked for yet, since zero is a valid kerning.
    _asciiKerning.assign(2 * kDirect * kDirect, std::numeric_limits<float>::quiet_NaN());
}

float GlGlyphCache::Kerning(DrawFont font, char32_t left, char32_t right) {
    if (left >= kDirect || right >= kDirect) return _source.Kerning(font, left, right);
    float& kerning = _asciiKerning[(static_cast<std::size_t>(Index(font)) * kDirect + left) * kDirect + right];
    if (std::isnan(kerning)) kerning = _source.Kerning(font, left, right);
    return kerning;
}

const GlGlyph& GlGlyphCache::Get(DrawFont font, char32_t codepoint) {
    const int face = Index(font);
    if (codepoint < kDirect) {
        GlGlyph& glyph = _ascii[face][codepoint];
        if (!_asciiReady[face][codepoint]) {
            glyph = Make(font, codepoint);
            _asciiReady[face][codepoint] = true;
        }
        return glyph;
    }
    // The font sits above the 32 bits of the codepoint: face 1 with 0x20AC gives 0x1000020AC.
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | codepoint;
    const auto found = _others.find(key);
    if (found != _others.end()) return found->second;
    return _others.emplace(key, Make(font, codepoint)).first->second;
}

GlGlyph GlGlyphCache::Make(DrawFont font, char32_t codepoint) {
    const GlyphImage image = _source.Render(font, codepoint);
    GlGlyph glyph;
    glyph.advance = image.advance;
    // A glyph without pixels, such as a space, keeps its advance but takes no room in the atlas.
    if (image.width <= 0 || image.height <= 0) return glyph;
    _field.Build(image, kSpread);
    const glm::ivec2 size(_field.width, _field.height);
    glm::ivec2 at;
    // With the atlas full, the glyph stays invisible but still advances the text; Get caches it
    // like any other, so it is not tried again.
    if (!_atlas.Place(size, at)) return glyph;
    _atlas.Upload(at, size, _field.values.data());
    const glm::vec2 texel = TexelSize();
    glyph.uv = {glm::vec2(at) * texel, glm::vec2(at + size) * texel};
    glyph.size = glm::vec2(size);
    // Moves the corner out by kSpread to the left and upwards, to allow for the margin around the
    // image.
    glyph.offset = {static_cast<float>(image.left - kSpread), static_cast<float>(image.top + kSpread)};
    glyph.visible = true;
    return glyph;
}

}  // namespace plunge
