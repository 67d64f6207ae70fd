#include "engine/platform/gl/GlGlyphField.h"

#include <gtest/gtest.h>
#include <vector>

namespace plunge {
namespace {

// A 20 x 10 block whose right column is half covered: its outline lies half a pixel inside that
// column, 19.5 pixels from the block's left edge.
TEST(GlGlyphField, MeasuresDistanceToTheOutlineFinerThanPixels) {
    constexpr int kWidth = 20, kHeight = 10, kSpread = 6;
    std::vector<std::uint8_t> alpha(kWidth * kHeight, 255);
    for (int y = 0; y < kHeight; ++y) alpha[y * kWidth + kWidth - 1] = 128;
    GlyphImage glyph;
    glyph.width = kWidth;
    glyph.height = kHeight;
    glyph.alpha = alpha.data();
    GlGlyphField field;
    field.Build(glyph, kSpread);
    ASSERT_EQ(field.width, kWidth + 2 * kSpread);
    ASSERT_EQ(field.height, kHeight + 2 * kSpread);
    const float middle = kSpread + kHeight * 0.5f;
    const float rightEdge = kSpread + kWidth - 0.5f;
    struct Case {
        float x;
        float distance;
    };
    for (const Case c : {Case{rightEdge, 0.0f}, Case{rightEdge + 3.0f, 3.0f}, Case{rightEdge - 2.5f, -2.5f},
                         Case{kSpread - 2.0f, 2.0f}, Case{kSpread + 3.0f, -3.0f}}) {
        EXPECT_NEAR(field.Distance(c.x, middle), c.distance, 0.35f) << c.x;
    }
}

}  // namespace
}  // namespace plunge
