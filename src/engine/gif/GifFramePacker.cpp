/*
 * Turns full RGBA images into GIF frames that carry just what changed. Pack compares the image
 * with `_shown`, the colours a viewer has on screen so far, finds the rectangle around the
 * differences, picks a palette from the changed pixels and writes an index for each pixel in the
 * rectangle. It then updates `_shown` with the palette colours used, so frames must be packed in
 * playing order. Alpha is ignored.
 */
#include "engine/gif/GifFramePacker.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plunge {

namespace {

constexpr int kColours = 256;

}  // namespace

GifFramePacker::GifFramePacker(int width, int height)
    : _width(width),
      _height(height),
      _shown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3),
      _changed(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    // GIF stores its sizes in 16 bits, hence 65535.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        throw std::invalid_argument("a GIF of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
    }
}

GifFrame GifFramePacker::Pack(std::span<const std::uint8_t> rgba, int delayCentiseconds) {
    const std::size_t pixels = _changed.size();
    if (rgba.size() != pixels * 4) {
        throw std::invalid_argument("a GIF frame of " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(_width) + "x" + std::to_string(_height) + " pixels");
    }
    // What changed, and the rectangle around it.
    int left = _width, top = _height, right = -1, bottom = -1;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
            bool changed = _first;
            // Compared with what is shown, not with the previous input, so a slow fade adds up
            // until it passes the tolerance and is drawn.
            for (int c = 0; c < 3 && !changed; ++c) changed = std::abs(rgba[i * 4 + c] - _shown[i * 3 + c]) > kTolerance;
            _changed[i] = changed ? 1 : 0;
            if (!changed) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }

    GifFrame frame;
    frame.delayCentiseconds = delayCentiseconds;
    // `right` is still -1 when no pixel changed. The first frame never gets here, as all its
    // pixels count as changed.
    if (right < 0) {
        // Nothing changed: one transparent pixel holds the delay.
        frame.width = frame.height = 1;
        frame.palette = {{0, 0, 0}};
        frame.transparent = 0;
        frame.indices = {0};
        return frame;
    }
    frame.left = left;
    frame.top = top;
    // Both edges are inside the rectangle: left 3 and right 7 make 5 columns.
    frame.width = right - left + 1;
    frame.height = bottom - top + 1;

    const auto colourAt = [&rgba](std::size_t i) { return GifFrame::Colour{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]}; };
    bool unchangedInside = false;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
            if (_changed[i] != 0) {
                _palette.Count(colourAt(i));
            } else {
                unchangedInside = true;
            }
        }
    }
    // Indices are one byte. When some pixels must show through, one of the 256 entries is kept for
    // them, leaving 255 for colours.
    _palette.Choose(unchangedInside ? kColours - 1 : kColours);
    frame.palette = _palette.Colours();
    if (unchangedInside) {
        // The transparent entry goes behind the chosen colours: after 255 of them it is index 255.
        // `_palette` doesn't hold it, so Nearest can't pick it for a real black pixel.
        frame.transparent = static_cast<int>(frame.palette.size());
        frame.palette.push_back({0, 0, 0});
    }

    frame.indices.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
            if (_changed[i] == 0) {
                frame.indices.push_back(static_cast<std::uint8_t>(frame.transparent));
                continue;
            }
            const std::uint8_t index = _palette.Nearest(colourAt(i));
            frame.indices.push_back(index);
            // Remembers the palette's colour rather than the input's, so the rounding error counts
            // in the next comparison. Unchanged pixels skip this and keep their old entry.
            const GifFrame::Colour& shown = frame.palette[index];
            std::copy(shown.begin(), shown.end(), _shown.begin() + static_cast<std::ptrdiff_t>(i * 3));
        }
    }
    _first = false;
    return frame;
}

}  // namespace plunge
