/*
 * Fits a canvas's root rectangle to the screen. Refresh compares the screen size and match with
 * the pair it last fitted, and on a change takes the scale from ScaleFactor and writes it, with
 * size and position, to the rectangle and Transform. A new match is applied at once through the
 * same path.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

#include <algorithm>
#include <cmath>

namespace plunge {

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    Refresh();
}

float Canvas::ScaleFactor() const {
    const Screen& screen = GetWorld().GetScreen();
    // At least 1, so log2 stays finite on a screen of zero size.
    const float width = static_cast<float>(std::max(1, screen.Width()));
    const float height = static_cast<float>(std::max(1, screen.Height()));
    const float logWidth = std::log2(width / kReferenceResolution.x);
    const float logHeight = std::log2(height / kReferenceResolution.y);
    // A 1080 x 2400 screen gives ratios 1 and 1.25: scale 1 at match 0, 1.25 at 1, about 1.118 at
    // 0.5.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

RectTransform& Canvas::Rect() {
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) return *rect;
    return GetGameObject().AddComponent<RectTransform>();
}

void Canvas::Refresh() {
    const Screen& screen = GetWorld().GetScreen();
    const glm::ivec2 size(screen.Width(), screen.Height());
    // _fittedMatch starts at -1, outside the clamped range, so the first call fits.
    if (size == _fittedScreen && _match == _fittedMatch) return;
    _fittedScreen = size;
    _fittedMatch = _match;

    const float scale = ScaleFactor();
    const glm::vec2 pixels(std::max(1, size.x), std::max(1, size.y));
    RectTransform& rect = Rect();
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(pixels / scale);
    Transform& transform = GetTransform();
    transform.SetPosition(glm::vec3(pixels * 0.5f, 0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace plunge
