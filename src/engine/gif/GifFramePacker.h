#pragma once

#include "engine/gif/GifFrame.h"
#include "engine/gif/GifPalette.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plunge {

// Turns a run of RGBA pictures of one size into GIF frames that stay small: after the first,
// each frame holds only the rectangle around what changed from what shows, with a palette of its
// own for the pixels it changes, and leaves transparent every pixel that already shows within
// a few levels of its colour (so what stands still costs almost nothing and does not shimmer).
class GifFramePacker {
public:
    // Channel levels (of 255) within which a pixel counts as showing already.
    static constexpr int kTolerance = 6;

    GifFramePacker(int width, int height);

    // `rgba` holds width * height RGBA8 pixels, top row first; alpha is ignored.
    GifFrame Pack(std::span<const std::uint8_t> rgba, int delayCentiseconds);

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width;
    int _height;
    bool _first = true;
    std::vector<std::uint8_t> _shown;    // RGB of what the frames so far show
    std::vector<std::uint8_t> _changed;  // by pixel, for the frame being packed
    GifPalette _palette;
};

}  // namespace plunge
