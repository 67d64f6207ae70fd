#pragma once

#include <glm/glm.hpp>
#include <string>

namespace plunge {

class Canvas;
class RectTransform;
class Scene;

// Short ways to build interface trees in code (scene set-up, tests).
class UiFactory {
public:
    // A top-level object with a Canvas, fitted to the screen.
    static Canvas& CreateCanvas(Scene& scene, std::string name);
    // A child element with a rectangle anchored at `anchor` (a point of the parent's rectangle,
    // which is also its pivot), at `anchoredPosition` from it, `size` large.
    static RectTransform& CreateElement(RectTransform& parent, std::string name, glm::vec2 anchor = glm::vec2(0.5f),
        glm::vec2 anchoredPosition = glm::vec2(0.0f), glm::vec2 size = glm::vec2(100.0f));
    // A child element that covers its parent's whole rectangle.
    static RectTransform& CreateStretched(RectTransform& parent, std::string name);
};

}  // namespace plunge
