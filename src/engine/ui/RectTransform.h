#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace plunge {

// Layout of an interface element inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle (min and max equal: a point; apart: a stretched box); the pivot is the
// fraction of this rectangle that sits at the anchored position and that rotation and scale turn
// about. Size = parent size * (anchorMax - anchorMin) + sizeDelta.
//
// The object's Transform holds the placement: its local position is the pivot relative to the
// parent's pivot, so Transform rotation, scale and tweens apply to elements unchanged, and world
// positions under a Canvas are screen pixels (origin bottom left). AnchoredPosition is derived
// from the local position; changing a rectangle (size, anchors, pivot, or the screen under the
// canvas) keeps the anchored positions of it and of its descendants, so anchored children follow.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value) { SetAnchors(value, _anchorMax); }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value) { SetAnchors(_anchorMin, value); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value);

    // The pivot's offset from the anchor reference point, in the parent's units.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);

    glm::vec2 Size() const;
    // This rectangle in its own space: the pivot at the origin, before rotation and scale.
    UiRect Rect() const;
    // The bounding box of the placed rectangle in world space (screen pixels under a Canvas).
    UiRect WorldRect() const;
    glm::vec2 WorldCenter() const;
    // Whether a world (screen) point lies on the rectangle, rotation and scale included.
    bool ContainsWorldPoint(glm::vec2 point) const;

    // The rectangle of the parent object, if it has one.
    RectTransform* ParentRect() const;

private:
    // Where a pivot with zero anchored position sits, relative to the parent's pivot.
    static glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 anchorMin,
        glm::vec2 anchorMax, glm::vec2 pivot);
    static glm::vec2 SizeIn(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta);

    glm::vec2 ParentSize() const;
    glm::vec2 ParentPivot() const;
    void MoveBy(glm::vec2 delta);
    // Keeps the children's anchored positions after this rectangle was `oldSize` at `oldPivot`.
    void KeepChildrenAnchored(glm::vec2 oldSize, glm::vec2 oldPivot);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace plunge
