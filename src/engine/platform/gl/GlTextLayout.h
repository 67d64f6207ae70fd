#pragma once

#include "engine/platform/gl/GlGlyphCache.h"
#include "engine/text/Utf8.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiRect.h"

#include <string_view>

namespace plunge {

// Lays a text out in a box, lines split at '\n', each line placed by the alignment; nothing is
// clipped, so a long text overflows its box. Space is the caller's, x right and y up, with
// `scale` of its units per source pixel. `emit(glyph, topLeft, size)` gets every visible glyph's
// field quad. Allocates nothing once the glyphs are cached.
template <class Emit>
void LayoutText(GlGlyphCache& glyphs, DrawFont font, std::string_view text, float scale, TextAlignment alignment,
                const UiRect& box, const Emit& emit) {
    const FontLineMetrics& metrics = glyphs.Metrics(font);
    const auto lineWidth = [&](std::string_view line) {
        float pen = 0.0f;
        char32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t codepoint = NextCodepoint(line, i);
            if (previous != 0) pen += glyphs.Kerning(font, previous, codepoint);
            pen += glyphs.Get(font, codepoint).advance;
            previous = codepoint;
        }
        return pen * scale;
    };
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    const float blockHeight = (metrics.Height() + static_cast<float>(lines - 1) * metrics.lineSkip) * scale;
    const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    const float top = row == 0 ? box.Max().y : row == 1 ? box.Center().y + 0.5f * blockHeight : box.min.y + blockHeight;
    float baseline = top - metrics.ascent * scale;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = lineWidth(line);
        float pen = column == 0 ? box.min.x : column == 1 ? box.Center().x - 0.5f * width : box.Max().x - width;
        char32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t codepoint = NextCodepoint(line, i);
            if (previous != 0) pen += glyphs.Kerning(font, previous, codepoint) * scale;
            previous = codepoint;
            const GlGlyph& glyph = glyphs.Get(font, codepoint);
            if (glyph.visible) emit(glyph, glm::vec2(pen, baseline) + glyph.offset * scale, glyph.size * scale);
            pen += glyph.advance * scale;
        }
        baseline -= metrics.lineSkip * scale;
        start = end + 1;
    }
}

}  // namespace plunge
