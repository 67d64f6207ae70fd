#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace plunge {

// A sprite drawn in the world on its object's XY plane (a shadow on the water, a marker),
// tinted by the colour. Data only: the renderer draws it.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : _sprite(std::move(sprite)) {}

    // A sprite name on a sprite sheet.
    const std::string& SpriteName() const { return _sprite; }
    void SetSpriteName(std::string sprite) { _sprite = std::move(sprite); }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }

private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
};

}  // namespace plunge
