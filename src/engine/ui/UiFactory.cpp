/*
 * Builds canvases and child elements by adding the components and then setting the layout through
 * RectTransform's setters.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace plunge {

Canvas& UiFactory::CreateCanvas(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    // Does nothing if enabling the canvas has already fitted it.
    canvas.Refresh();
    return canvas;
}

RectTransform& UiFactory::CreateElement(RectTransform& parent, std::string name, glm::vec2 anchor,
    glm::vec2 anchoredPosition, glm::vec2 size) {
    GameObject& object = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    // Anchor (1, 1) with a zero position puts the element's top right corner on the parent's, so
    // it lies inward.
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

RectTransform& UiFactory::CreateStretched(RectTransform& parent, std::string name) {
    RectTransform& rect = CreateElement(parent, std::move(name));
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // CreateElement leaves a delta of 100, which would make the stretched box 100 larger than its
    // parent.
    rect.SetSizeDelta(glm::vec2(0.0f));
    return rect;
}

}  // namespace plunge
