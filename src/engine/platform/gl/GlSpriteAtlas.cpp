#include "engine/platform/gl/GlSpriteAtlas.h"

#include "engine/platform/gl/GlSpritePictures.h"

#include <algorithm>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plunge {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxHeight = 4096;

}  // namespace

GlSpriteAtlas::GlSpriteAtlas(GlyphSource& glyphs) {
    Build(glyphs);
#if defined(__GLIBC__)
    // The pictures were painted on several threads, each with a malloc arena of its own that would
    // keep their freed canvases resident for the rest of the game.
    malloc_trim(0);
#endif
}

void GlSpriteAtlas::Build(GlyphSource& glyphs) {
    std::vector<GlSpritePicture> pictures = PaintSpritePictures(glyphs);
    // Tallest first packs the shelves tightly; a first pass finds the height the texture needs.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.size.y > b.size.y; });
    GlShelfPacker probe({kAtlasWidth, kMaxHeight});
    glm::ivec2 at;
    for (const GlSpritePicture& picture : pictures) {
        if (!probe.Place(picture.size, at)) throw std::logic_error("the sprite atlas is too small for " + picture.name);
    }
    const int height = probe.UsedHeight();
    _atlas = std::make_unique<GlAtlas>(kAtlasWidth, height, GlAtlas::Format::Rgba);
    const glm::vec2 texels(_atlas->Size());
    for (const GlSpritePicture& picture : pictures) {
        _atlas->Place(picture.size, at);
        _atlas->Upload(at, picture.size, picture.pixels.data());
        const glm::vec2 min = glm::vec2(at) / texels, max = glm::vec2(at + picture.size) / texels;
        _entries.push_back({picture.name, {min.x, min.y, max.x, max.y}});
    }
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    _placeholder = Find(kPlaceholderSprite);
}

const GlSpriteAtlas::Entry* GlSpriteAtlas::Find(std::string_view name) const {
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), name,
                                     [](const Entry& entry, std::string_view key) { return entry.name < key; });
    return it != _entries.end() && it->name == name ? &*it : nullptr;
}

}  // namespace plunge
