#include "engine/render/Letterbox.h"

#include <algorithm>

namespace plunge {

DrawViewport Letterbox::Fit(int drawableWidth, int drawableHeight) {
    DrawViewport viewport;
    viewport.drawableWidth = std::max(drawableWidth, 1);
    viewport.drawableHeight = std::max(drawableHeight, 1);
    // Whichever side is short for 9:16 sets the size; the other gets bars.
    if (viewport.drawableWidth * kAspectHeight > viewport.drawableHeight * kAspectWidth) {
        viewport.height = viewport.drawableHeight;
        viewport.width = std::max(viewport.height * kAspectWidth / kAspectHeight, 1);
    } else {
        viewport.width = viewport.drawableWidth;
        viewport.height = std::max(viewport.width * kAspectHeight / kAspectWidth, 1);
    }
    viewport.x = (viewport.drawableWidth - viewport.width) / 2;
    viewport.y = (viewport.drawableHeight - viewport.height) / 2;
    return viewport;
}

glm::vec2 Letterbox::ScreenPoint(const DrawViewport& viewport, glm::vec2 windowPoint, glm::vec2 windowSize,
                                 glm::vec2 screenSize) {
    const glm::vec2 drawable(viewport.drawableWidth, viewport.drawableHeight);
    const glm::vec2 scale = drawable / glm::max(windowSize, glm::vec2(1.0f));
    // Into drawable pixels from the bottom left, then into the view, then into the game's screen.
    const glm::vec2 pixel(windowPoint.x * scale.x, drawable.y - windowPoint.y * scale.y);
    const glm::vec2 inView = (pixel - glm::vec2(viewport.x, viewport.y)) / glm::vec2(viewport.width, viewport.height);
    // A point in the bars or past the window's edge (a held press dragged out) stays on the screen's edge.
    return glm::clamp(inView, glm::vec2(0.0f), glm::vec2(1.0f)) * screenSize;
}

}  // namespace plunge
