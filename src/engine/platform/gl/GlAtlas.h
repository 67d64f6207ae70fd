#pragma once

#include "engine/platform/gl/GlShelfPacker.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace plunge {

// A texture filled with pictures side by side, placed by a shelf packer. Single-channel (glyph fields) or RGBA8 (sprites). Needs a current context.
class GlAtlas {
public:
    enum class Format { Alpha, Rgba };

    GlAtlas(int width, int height, Format format);
    ~GlAtlas();
    GlAtlas(const GlAtlas&) = delete;
    GlAtlas& operator=(const GlAtlas&) = delete;

    // Where a picture of that size goes, in texels from the top-left; false when it is full.
    bool Place(glm::ivec2 size, glm::ivec2& at) { return _packer.Place(size, at); }
    // `pixels` holds size.x * size.y texels, top row first.
    void Upload(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* pixels);
    void Bind(int unit) const;
    glm::ivec2 Size() const { return _size; }

private:
    glm::ivec2 _size{0};
    Format _format = Format::Alpha;
    unsigned _texture = 0;
    GlShelfPacker _packer;
};

}  // namespace plunge
