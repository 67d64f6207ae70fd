#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace plunge {

// One image of an animated GIF: a rectangle of palette indices laid over what shows already.
struct GifFrame {
    using Colour = std::array<std::uint8_t, 3>;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<Colour> palette;        // at most 256 colours
    std::vector<std::uint8_t> indices;  // width * height, top row first
    int transparent = -1;               // the index that leaves what shows through, or -1
    int delayCentiseconds = 0;
};

}  // namespace plunge
