#pragma once

#include "engine/render/GlyphSource.h"

#include <array>
#include <filesystem>
#include <vector>

struct _TTF_Font;

namespace plunge {

// Glyphs from Debian's fonts through SDL2_ttf: the display face is League Spartan Bold, labels
// Lato Bold, each with DejaVu Sans Bold behind it for the codepoints it lacks (and in place of
// Lato when that is not installed); a codepoint none has is a hollow box. Throws std::runtime_error naming the font file looked for
// (and the package that holds it) when a face is missing.
class SdlTtfGlyphs : public GlyphSource {
public:
    struct Options {
        std::filesystem::path fontRoot = "/usr/share/fonts";
        int pixelSize = 64;
    };

    SdlTtfGlyphs() : SdlTtfGlyphs(Options{}) {}
    explicit SdlTtfGlyphs(const Options& options);
    ~SdlTtfGlyphs() override;
    SdlTtfGlyphs(const SdlTtfGlyphs&) = delete;
    SdlTtfGlyphs& operator=(const SdlTtfGlyphs&) = delete;

    FontLineMetrics LineMetrics(DrawFont font) const override;
    GlyphImage Render(DrawFont font, char32_t codepoint) override;
    float Kerning(DrawFont font, char32_t left, char32_t right) const override;

private:
    // A face and the one behind it; the second may be null.
    struct Faces {
        _TTF_Font* primary = nullptr;
        _TTF_Font* fallback = nullptr;
    };

    void Close();
    GlyphImage MissingBox(_TTF_Font* face);
    const Faces& FacesOf(DrawFont font) const { return _faces[font == DrawFont::Display ? 1 : 0]; }

    std::array<Faces, 2> _faces{};
    std::vector<std::uint8_t> _pixels;
};

}  // namespace plunge
