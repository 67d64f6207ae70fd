#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace plunge {

// Text drawn in the world at its object, on its XY plane (a height mark beside the board).
// Data only: the renderer draws it.
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // Height of a line in world units.
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }

private:
    static constexpr float kDefaultSize = 1.0f;

    std::string _text;
    glm::vec4 _color{1.0f};
    float _size = kDefaultSize;
};

}  // namespace plunge
