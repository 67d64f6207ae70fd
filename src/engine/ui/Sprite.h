#pragma once

#include <glm/glm.hpp>
#include <string>

namespace plunge {

// A picture on a sprite sheet: where it lies on the sheet's texture and its native size, both in
// texture pixels (origin at the texture's bottom left).
struct Sprite {
    std::string name;
    std::string texture;
    glm::vec4 rect{0.0f};  // x, y, width, height
    glm::vec2 size{0.0f};

    bool Empty() const { return name.empty(); }
};

}  // namespace plunge
