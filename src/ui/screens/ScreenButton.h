#pragma once

#include <glm/glm.hpp>
#include <string>

namespace plunge {

class Button;
class RectTransform;

// The screens' buttons, alike everywhere: a yellow plate with its label in a dark ink that reads
// on it, named for scripts and the trace. The caller binds the listener.
class ScreenButton {
public:
    struct Place {
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{600.0f, 140.0f};
    };

    static Button& Add(RectTransform& parent, std::string object, std::string element, std::string text, Place place,
                       int fontSize);
};

}  // namespace plunge
