#pragma once

#include "engine/render/GlyphSource.h"

#include <cstdint>
#include <vector>

namespace plunge {

// A glyph's signed distance field: its coverage grown by `spread` pixels on each side, each byte
// 0.5 at the outline, more inside, less outside, one unit of spread being 1/(2 spread) of a byte's
// range. Drawn at any size, it keeps edges crisp and gives outlines and soft shadows for free.
struct GlGlyphField {
    int width = 0;
    int height = 0;
    int spread = 0;
    std::vector<std::uint8_t> values;  // top row first

    void Build(const GlyphImage& glyph, int spreadPixels);
    // Signed distance in glyph pixels (positive outside) at a point of the field, bilinear.
    float Distance(float x, float y) const;
};

}  // namespace plunge
