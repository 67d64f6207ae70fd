#pragma once

#include "engine/ui/Sprite.h"

#include <string>

namespace plunge {

// A sprite known by name and native size in reference pixels; the renderer finds its texture.
inline Sprite NamedSprite(std::string name, glm::vec2 size) {
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.size = size;
    return sprite;
}

}  // namespace plunge
