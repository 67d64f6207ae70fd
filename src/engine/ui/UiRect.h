#pragma once

#include <glm/glm.hpp>

namespace plunge {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        const glm::vec2 max = Max();
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }

    bool operator==(const UiRect&) const = default;
};

}  // namespace plunge
