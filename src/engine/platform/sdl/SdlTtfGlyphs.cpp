/*
 * Rasterises single glyphs with SDL_ttf into 8-bit coverage images. The constructor loads two
 * pairs of faces; Render tries a pair's primary face, then its fallback, and otherwise draws a
 * hollow box. Images with pixels point into the one buffer _pixels, so the caller must use or copy
 * an image before the next Render overwrites it. Line metrics and kerning come from the primary
 * face alone.
 */
#include "engine/platform/sdl/SdlTtfGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

struct FontFile {
    const char* path;  // under the font root
    const char* package;
};

constexpr FontFile kSpartan{"opentype/league-spartan/LeagueSpartan-Bold.otf", "fonts-league-spartan"};
constexpr FontFile kLato{"truetype/lato/Lato-Bold.ttf", "fonts-lato"};
constexpr FontFile kDejaVu{"truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};

// Returns null when the font cannot be opened, leaving it to the caller whether that is fatal.
TTF_Font* Open(const std::filesystem::path& root, const FontFile& file, int pixelSize) {
    const std::string path = (root / file.path).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font != nullptr) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

[[noreturn]] void Missing(const std::filesystem::path& root, const FontFile& file, const char* role) {
    throw std::runtime_error("no " + std::string(role) + " font: cannot open " + (root / file.path).string() +
                             " (from the package " + file.package + ")");
}

// A null face provides nothing, so callers can pass a fallback that was never opened.
bool Provides(TTF_Font* font, char32_t codepoint) {
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

}  // namespace

SdlTtfGlyphs::SdlTtfGlyphs(const Options& options) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    const std::filesystem::path& root = options.fontRoot;
    Faces& label = _faces[0];
    Faces& display = _faces[1];
    label.fallback = Open(root, kDejaVu, options.pixelSize);
    label.primary = Open(root, kLato, options.pixelSize);
    // Without Lato, DejaVu moves up to primary and the fallback becomes null; the label face
    // counts as missing only when neither opened.
    if (label.primary == nullptr) std::swap(label.primary, label.fallback);
    if (label.primary == nullptr) {
        // Called by hand, because the destructor does not run when the constructor throws.
        Close();
        Missing(root, kLato, "label");
    }
    display.primary = Open(root, kSpartan, options.pixelSize);
    if (display.primary == nullptr) {
        Close();
        Missing(root, kSpartan, "display");
    }
    if (label.fallback != nullptr) display.fallback = Open(root, kDejaVu, options.pixelSize);
    // A glyph is at most about twice the pixel size on a side.
    _pixels.reserve(static_cast<std::size_t>(4 * options.pixelSize * options.pixelSize));
}

SdlTtfGlyphs::~SdlTtfGlyphs() { Close(); }

// The fonts are closed before TTF_Quit shuts down the library they belong to.
void SdlTtfGlyphs::Close() {
    for (Faces& faces : _faces) {
        if (faces.primary != nullptr) TTF_CloseFont(faces.primary);
        if (faces.fallback != nullptr) TTF_CloseFont(faces.fallback);
        faces = Faces{};
    }
    TTF_Quit();
}

FontLineMetrics SdlTtfGlyphs::LineMetrics(DrawFont font) const {
    TTF_Font* face = FacesOf(font).primary;
    return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(TTF_FontDescent(face)),
            static_cast<float>(TTF_FontLineSkip(face))};
}

GlyphImage SdlTtfGlyphs::Render(DrawFont font, char32_t codepoint) {
    const Faces& faces = FacesOf(font);
    // The faces' own missing glyphs are blank: a box says plainly that one is missing.
    if (!Provides(faces.primary, codepoint) && !Provides(faces.fallback, codepoint)) return MissingBox(faces.primary);
    TTF_Font* face = Provides(faces.primary, codepoint) ? faces.primary : faces.fallback;
    const auto ch = static_cast<Uint32>(codepoint);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(face, ch, &minX, &maxX, &minY, &maxY, &advance);
    GlyphImage image;
    image.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Shaded(face, ch, SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 255});
    if (surface == nullptr) return image;  // a blank glyph (a space) has no surface
    // An 8-bit surface whose palette index is the coverage; crop it to the inked pixels.
    const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
    // The bounds start inside out, so a surface without ink leaves x1 at -1, below x0, and the
    // crop is skipped.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (rows[y * surface->pitch + x] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        // Both ends count: ink in columns 3 to 10 is 8 pixels wide.
        image.width = x1 - x0 + 1;
        image.height = y1 - y0 + 1;
        _pixels.resize(static_cast<std::size_t>(image.width * image.height));
        // Copied row by row, because the surface's pitch may be larger than its width while
        // _pixels is packed without gaps.
        for (int y = 0; y < image.height; ++y) {
            std::copy_n(rows + (y0 + y) * surface->pitch + x0, image.width, _pixels.data() + y * image.width);
        }
        // The surface starts at the pen, or at the ink when the glyph reaches left of the pen;
        // its top row is the face's ascent.
        image.left = x0 - std::max(0, -minX);
        // With an ascent of 60 and the first ink in row 12, the glyph's top edge lies 48 pixels
        // above the baseline.
        image.top = TTF_FontAscent(face) - y0;
        image.alpha = _pixels.data();
    }
    // Freed only after the copy, since rows points into the surface.
    SDL_FreeSurface(surface);
    return image;
}

// Sizes the box from the face's ascent, with minimums that keep it visible at small sizes. An
// ascent of 60 gives a box 30 wide and 42 high with a stroke of 4, a margin of 6 on each side and
// so an advance of 42. It stands on the baseline, because its top equals its height.
GlyphImage SdlTtfGlyphs::MissingBox(_TTF_Font* face) {
    const int ascent = TTF_FontAscent(face);
    GlyphImage image;
    image.width = std::max(4, ascent / 2);
    image.height = std::max(4, ascent * 7 / 10);
    image.left = image.width / 5;
    image.top = image.height;
    image.advance = static_cast<float>(image.width + 2 * image.left);
    const int stroke = std::max(1, ascent / 14);
    _pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool rim = x < stroke || y < stroke || x >= image.width - stroke || y >= image.height - stroke;
            if (rim) _pixels[static_cast<std::size_t>(y * image.width + x)] = 255;
        }
    }
    image.alpha = _pixels.data();
    return image;
}

// Kerning exists only within one face, so a pair with a glyph that the primary face lacks, drawn
// from the fallback or as a box, gets none.
float SdlTtfGlyphs::Kerning(DrawFont font, char32_t left, char32_t right) const {
    TTF_Font* face = FacesOf(font).primary;
    if (!Provides(face, left) || !Provides(face, right)) return 0.0f;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

}  // namespace plunge
