/*
 * Derives size and anchored position on demand from the anchors, pivot, size delta and parent
 * rectangle; only the pivot's local position is stored, in the Transform. Since that position does
 * not follow a layout change by itself, each setter notes the old state, changes the field, then
 * shifts this element or its children to restore their anchored positions. Hit tests and world
 * bounds go through the Transform's matrix, so they include rotation and scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace plunge {

namespace {
// Below this a placed rectangle has no area (scaled to nothing) and nothing lies on it.
constexpr float kDegenerateDeterminant = 1e-12f;
}  // namespace

glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 anchorMin,
    glm::vec2 anchorMax, glm::vec2 pivot) {
    // With a parent 200 wide, its pivot at 0.5, and both anchors at 1, the reference is 200 * (1 -
    // 0.5) = 100, the parent's right edge.
    return parentSize * (glm::mix(anchorMin, anchorMax, pivot) - parentPivot);
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    // With a zero parent size the anchors add nothing: Size is the size delta and the anchored
    // position equals the local position.
    return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ParentPivot() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->_pivot : glm::vec2(0.0f);
}

// Nothing is cached: the call climbs through the parent rectangles.
glm::vec2 RectTransform::Size() const { return SizeIn(ParentSize(), _anchorMin, _anchorMax, _sizeDelta); }

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec2 local(GetTransform().LocalPosition());
    return local - AnchorReference(ParentSize(), ParentPivot(), _anchorMin, _anchorMax, _pivot);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) { MoveBy(value - AnchoredPosition()); }

void RectTransform::MoveBy(glm::vec2 delta) {
    Transform& transform = GetTransform();
    // The depth in z is left as it was.
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(delta, 0.0f));
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Read before the anchors change, because both values are derived from them.
    const glm::vec2 kept = AnchoredPosition();
    const glm::vec2 oldSize = Size();
    _anchorMin = min;
    _anchorMax = max;
    SetAnchoredPosition(kept);
    KeepChildrenAnchored(oldSize, _pivot);
}

void RectTransform::SetPivot(glm::vec2 value) {
    const glm::vec2 kept = AnchoredPosition();
    const glm::vec2 oldPivot = _pivot;
    _pivot = value;
    SetAnchoredPosition(kept);
    // Size does not depend on the pivot, so the current size is also the old one. The children
    // still need moving, as their local positions are measured from this pivot.
    KeepChildrenAnchored(Size(), oldPivot);
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    const glm::vec2 oldSize = Size();
    _sizeDelta = value;
    KeepChildrenAnchored(oldSize, _pivot);
}

void RectTransform::KeepChildrenAnchored(glm::vec2 oldSize, glm::vec2 oldPivot) {
    const glm::vec2 newSize = Size();
    // Ends the recursion: a child with point anchors keeps its size, so its own children stay put.
    if (newSize == oldSize && _pivot == oldPivot) return;
    for (const auto& child : GetGameObject().Children()) {
        if (child->IsDestroyed()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const glm::vec2 before = AnchorReference(oldSize, oldPivot, rect->_anchorMin, rect->_anchorMax, rect->_pivot);
        const glm::vec2 after = AnchorReference(newSize, _pivot, rect->_anchorMin, rect->_anchorMax, rect->_pivot);
        // If the parent in the example above grows from 200 to 300, the reference goes from 100 to
        // 150 and the child moves by 50.
        rect->MoveBy(after - before);
        // The child's old size comes from the parent's old size, while its Size() already sees the
        // new one. Its own pivot has not changed.
        rect->KeepChildrenAnchored(SizeIn(oldSize, rect->_anchorMin, rect->_anchorMax, rect->_sizeDelta), rect->_pivot);
    }
}

UiRect RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return UiRect{-_pivot * size, size};
}

UiRect RectTransform::WorldRect() const {
    const UiRect local = Rect();
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    // Infinite start values let the first corner set both bounds. All four corners are needed: a
    // 100 x 100 square turned by 45 degrees has a box about 141 wide.
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    for (const glm::vec2 corner : {local.min, glm::vec2(local.Max().x, local.min.y), local.Max(),
             glm::vec2(local.min.x, local.Max().y)}) {
        const glm::vec2 world(toWorld * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return UiRect{low, high - low};
}

glm::vec2 RectTransform::WorldCenter() const {
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(Rect().Center(), 0.0f)));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 point) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    // Only the plane's x and y axes matter: a rectangle scaled to nothing in z is still hit.
    const glm::mat2 planar(toWorld);
    // Tested before the inverse, which would divide by this determinant.
    if (std::abs(glm::determinant(planar)) < kDegenerateDeterminant) return false;
    // Takes off the translation, then undoes rotation and scale, so the point can be compared with
    // the unrotated local rectangle.
    const glm::vec2 local = glm::inverse(planar) * (point - glm::vec2(toWorld[3]));
    return Rect().Contains(local);
}

}  // namespace plunge
