#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace plunge {

// Places rectangles in shelves (rows as tall as their tallest rectangle) of a given width, with
// a gap of clear texels around each so that filtering never bleeds a neighbour in.
class GlShelfPacker {
public:
    static constexpr int kGap = 2;

    explicit GlShelfPacker(glm::ivec2 size) : _size(size) {}

    // Where a rectangle of that size goes, from the top-left; false when it does not fit.
    bool Place(glm::ivec2 size, glm::ivec2& at) {
        if (_cursor.x + size.x + kGap > _size.x) {
            _cursor = {kGap, _cursor.y + _shelfHeight + kGap};
            _shelfHeight = 0;
        }
        if (size.x + 2 * kGap > _size.x || _cursor.y + size.y + kGap > _size.y) return false;
        at = _cursor;
        _cursor.x += size.x + kGap;
        _shelfHeight = std::max(_shelfHeight, size.y);
        return true;
    }
    // The height used so far, gap included.
    int UsedHeight() const { return _cursor.y + _shelfHeight + kGap; }

private:
    glm::ivec2 _size;
    glm::ivec2 _cursor{kGap};
    int _shelfHeight = 0;
};

}  // namespace plunge
