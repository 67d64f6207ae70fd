#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace plunge {

// Finds named interface elements for scripted taps. The interface layer implements it.
class ElementLocator {
public:
    virtual ~ElementLocator() = default;
    // The screen-pixel centre of the element called `name` if it is shown now.
    virtual std::optional<glm::vec2> ShownElementCenter(std::string_view name) const = 0;
};

}  // namespace plunge
