#pragma once

#include "engine/platform/gl/GlAtlas.h"
#include "engine/platform/gl/GlGlyphField.h"
#include "engine/render/GlyphSource.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace plunge {

// A glyph as drawn: where its distance field lies in the glyph atlas and where it sits by the pen.
struct GlGlyph {
    glm::vec4 uv{0.0f};       // left, top, right, bottom, normalised
    glm::vec2 size{0.0f};     // the field's size, source pixels
    glm::vec2 offset{0.0f};   // the field's top-left from the pen: right, up; source pixels
    float advance = 0.0f;
    bool visible = false;
};

// Glyphs rendered once per face and codepoint into one single-channel atlas of distance fields.
// Only a glyph's first use allocates (and uploads); a full atlas draws further glyphs as blanks.
class GlGlyphCache {
public:
    // Source pixels a field reaches past the ink: room for outlines and shadows.
    static constexpr int kSpread = 8;

    explicit GlGlyphCache(GlyphSource& source);

    const GlGlyph& Get(DrawFont font, char32_t codepoint);
    const FontLineMetrics& Metrics(DrawFont font) const { return _metrics[Index(font)]; }
    // Pairs of ASCII codepoints are asked of the source once: a frame lays out every text anew.
    float Kerning(DrawFont font, char32_t left, char32_t right);
    void Bind(int unit) const { _atlas.Bind(unit); }
    glm::vec2 TexelSize() const { return 1.0f / glm::vec2(_atlas.Size()); }

private:
    static constexpr char32_t kDirect = 128;

    static int Index(DrawFont font) { return font == DrawFont::Display ? 1 : 0; }
    GlGlyph Make(DrawFont font, char32_t codepoint);

    GlyphSource& _source;
    GlAtlas _atlas;
    std::array<FontLineMetrics, 2> _metrics{};
    std::array<std::array<GlGlyph, kDirect>, 2> _ascii{};
    std::array<std::array<bool, kDirect>, 2> _asciiReady{};
    std::unordered_map<std::uint64_t, GlGlyph> _others;
    std::vector<float> _asciiKerning;  // per face, left * kDirect + right; NaN until asked
    GlGlyphField _field;
};

}  // namespace plunge
