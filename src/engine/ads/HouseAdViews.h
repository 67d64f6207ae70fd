#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace plunge {

class GameObject;
class RectTransform;
class Scene;

// Builds what the house ads draw in the interface layer. Each view is a top-level canvas,
// built hidden, so nothing reaches the trace until it is first shown; show and hide it with
// its root's active flag. Build outside Scene::Boot (it adds top-level objects).
class HouseAdViews {
public:
    // Above every canvas of the game: the full-screen ads, then the banner.
    static constexpr int kOverlaySortingOrder = 30000;
    static constexpr int kBannerSortingOrder = kOverlaySortingOrder - 1;

    // A full-screen ad named `element`: a backdrop that takes every finger, so the game under it
    // gets none, a title, and the close button `ad.close`, which runs `onClose`.
    static GameObject& BuildOverlay(Scene& scene, const std::string& element, std::string title,
                                    std::function<void()> onClose);
    // The bar `ad.banner` at the bottom centre of the screen.
    static GameObject& BuildBanner(Scene& scene);

private:
    static RectTransform& HiddenCanvas(Scene& scene, const std::string& name, int sortingOrder);
    // A label filling `parent`.
    static void AddLabel(RectTransform& parent, std::string text, int fontSize, glm::vec4 color);
};

}  // namespace plunge
