/*
 * Renders single glyphs in both faces and holds them to ranges instead of exact pixels: signs of
 * the metrics, amounts of ink, and how a capital sits on the baseline. The last test opens fonts
 * from an absent folder and reads the text of the exception.
 */
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace plunge {
namespace {

// Counts pixels with more than half coverage (129 to 255), so faint antialiased edges add nothing.
// It walks width * height bytes in one run, which needs alpha rows packed without padding. A glyph
// of zero width or height gives 0.
int Ink(const GlyphImage& image) {
    return static_cast<int>(std::count_if(image.alpha, image.alpha + image.width * image.height,
                                          [](std::uint8_t a) { return a > 128; }));
}

TEST(SdlTtfGlyphs, RendersBothFacesWithTheirMetrics) {
    SdlTtfGlyphs glyphs;
    for (const DrawFont font : {DrawFont::Label, DrawFont::Display}) {
        const FontLineMetrics metrics = glyphs.LineMetrics(font);
        EXPECT_GT(metrics.ascent, 0.0f);
        EXPECT_LT(metrics.descent, 0.0f);
        EXPECT_GE(metrics.lineSkip, metrics.Height() * 0.9f);
        const GlyphImage capital = glyphs.Render(font, U'H');
        EXPECT_GT(Ink(capital), 100);
        EXPECT_GT(capital.advance, static_cast<float>(capital.width) * 0.9f);
        // A capital stands on the baseline and reaches most of the way to the ascent.
        EXPECT_NEAR(static_cast<float>(capital.top - capital.height), 0.0f, 2.0f);
        EXPECT_GT(static_cast<float>(capital.top), metrics.ascent * 0.5f);
        const GlyphImage space = glyphs.Render(font, U' ');
        EXPECT_EQ(Ink(space), 0);
        EXPECT_GT(space.advance, 0.0f);
    }
}

TEST(SdlTtfGlyphs, ACodepointNoFaceHasDrawsAMissingGlyphBox) {
    SdlTtfGlyphs glyphs;
    for (const DrawFont font : {DrawFont::Label, DrawFont::Display}) {
        // U+F0000 lies in a private use plane, where Unicode assigns no character. Fifty inked
        // pixels tell a drawn box from a blank result.
        const GlyphImage box = glyphs.Render(font, U'\U000F0000');
        EXPECT_GT(Ink(box), 50);
        EXPECT_GT(box.advance, 0.0f);
    }
}

TEST(SdlTtfGlyphs, AMissingFontNamesTheFileLookedFor) {
    try {
        SdlTtfGlyphs glyphs({.fontRoot = "/nonexistent-fonts"});
        FAIL() << "opened fonts from a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-fonts/truetype/lato/Lato-Bold.ttf"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("fonts-lato"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace plunge
