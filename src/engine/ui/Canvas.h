#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

class RectTransform;

// The root of a screen-space overlay: put it on a top-level object; its elements are the
// object's descendants, drawn and hit in scene order (later on top), canvases by sorting order.
//
// Scale rule: the layout is authored at the 1080 x 1920 reference. The scale factor blends the
// width and height ratios geometrically, like a canvas scaler set to match width or height:
//   scale = 2 ^ lerp(log2(screenWidth / 1080), log2(screenHeight / 1920), match)
// match 0 (the default) keeps the reference width across the screen, so portrait phones of any
// height keep their side margins; 1 keeps the reference height. The root rectangle covers the
// whole screen: it is screen / scale units large, scaled by `scale`, its pivot at the screen's
// centre, so world positions under it are screen pixels with the origin at the bottom left.
class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // For the current screen size.
    float ScaleFactor() const;
    // Fits the root rectangle to the screen if the screen or the rule changed since last time.
    // Runs when the canvas is enabled, after every LateUpdate, and before every hit test.
    void Refresh();
    // The root rectangle (added to the object if it has none).
    RectTransform& Rect();

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    float _match = 0.0f;
    int _sortingOrder = 0;
    glm::ivec2 _fittedScreen{0};
    float _fittedMatch = -1.0f;
};

}  // namespace plunge
