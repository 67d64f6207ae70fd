#pragma once

#include "engine/render/GlyphSource.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace plunge {

// One generated interface picture: RGBA8 premultiplied, top row first.
struct GlSpritePicture {
    std::string name;
    glm::ivec2 size{0};
    std::vector<std::uint8_t> pixels;
};

// Every picture the interface knows by name, painted on the CPU at start (the words on badges
// from the display face), and the placeholder drawn for a name it does not know.
std::vector<GlSpritePicture> PaintSpritePictures(GlyphSource& glyphs);

inline constexpr const char* kPlaceholderSprite = "placeholder";

}  // namespace plunge
