#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plunge {

// An animated GIF made from RGBA pictures of one size, looping. A backend (giflib on the desktop
// and in the page) implements it; the pictures come from whatever drew them.
class GifWriter {
public:
    virtual ~GifWriter() = default;
    // One picture of width * height RGBA8 pixels, top row first (alpha is ignored), shown for
    // `delayCentiseconds`. Throws std::runtime_error when the encoder fails.
    virtual void AddFrame(std::span<const std::uint8_t> rgba, int delayCentiseconds) = 0;
    // The whole file's bytes; no frame may follow.
    virtual std::string Finish() = 0;
};

}  // namespace plunge
