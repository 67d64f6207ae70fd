#pragma once

#include "engine/ui/UiRect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace plunge::test {

// A drawn picture's RGBA8 pixels, addressed in screen pixels from the bottom left, as the
// interface's rectangles are. Colours are bytes 0..255; a rectangle is clipped to the picture.
class GamePicture {
public:
    // `topRowFirst` as the renderer reads it back.
    GamePicture(int width, int height, std::vector<std::uint8_t> topRowFirst);

    int Width() const { return _width; }
    int Height() const { return _height; }
    UiRect Whole() const;
    glm::ivec3 At(int x, int y) const;

    int DistinctColours() const;
    // The share of all pixels that the commonest colour covers, 0..1.
    float CommonestShare() const;
    // The pixels of `rect`.
    int Area(const UiRect& rect) const;
    // Pixels of `rect` within `tolerance` of `color` in every channel.
    int CountNear(const UiRect& rect, glm::ivec3 color, int tolerance) const;
    // Pixels of `rect` where some channel of `other` (a picture of the same size) differs by at
    // least `threshold`.
    int CountDiffering(const GamePicture& other, const UiRect& rect, int threshold) const;
    glm::vec3 Mean(const UiRect& rect) const;

    // Keeps the picture as a PNG when PLUNGE_TEST_PICTURES names a folder, to look at.
    void KeepAs(const char* name) const;

    bool operator==(const GamePicture&) const = default;

    // A colour of the look (0..1) as bytes.
    static glm::ivec3 Bytes(glm::vec3 color);

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
    };
    Span Clip(const UiRect& rect) const;
    std::unordered_map<std::uint32_t, int> ColourCounts() const;
    template <typename Visit>
    void Each(const UiRect& rect, Visit visit) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;  // top row first
};

}  // namespace plunge::test
