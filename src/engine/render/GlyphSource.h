#pragma once

#include "engine/render/DrawFrame.h"

#include <cstdint>

namespace plunge {

// One glyph's coverage, rendered once at the source's pixel size: a renderer caches it.
// `alpha` holds width * height bytes, top row first, and stays valid until the next Render.
struct GlyphImage {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left column, pixels
    int top = 0;   // from the baseline up to the bitmap's top row, pixels
    float advance = 0.0f;
    const std::uint8_t* alpha = nullptr;
};

// A face's vertical measures at the source's pixel size.
struct FontLineMetrics {
    float ascent = 0.0f;   // baseline to the top of the tallest glyph, up
    float descent = 0.0f;  // baseline to the bottom of the lowest, negative
    float lineSkip = 0.0f; // baseline to baseline
    float Height() const { return ascent - descent; }
};

// Glyph bitmaps for the interface's faces. A new backend (the browser's, a phone's) gives the
// same: a codepoint its faces lack renders as a missing-glyph box, never fails.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FontLineMetrics LineMetrics(DrawFont font) const = 0;
    virtual GlyphImage Render(DrawFont font, char32_t codepoint) = 0;
    // The advance's adjustment between two codepoints, pixels (0 when the face has no kerning).
    virtual float Kerning(DrawFont font, char32_t left, char32_t right) const = 0;
};

}  // namespace plunge
