/*
 * Builds interface tweens by handing the World's TweenEngine a getter, a setter, an end value and
 * a duration, then linking the result to the element's GameObject. The scale shortcuts pass on to
 * the Transform versions, which build and link the tween themselves.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/TransformTweens.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

TweenEngine& EngineOf(Component& component) { return component.GetWorld().Tweens(); }

}  // namespace

// The lambdas hold the graphic by reference, so the link is what keeps the tween from writing to
// it after its object is gone.
Tween DOFade(Graphic& graphic, float alpha, float duration) {
    return EngineOf(graphic)
        .To([&graphic] { return graphic.Alpha(); }, [&graphic](float value) { graphic.SetAlpha(value); }, alpha, duration)
        .SetLink(graphic.GetGameObject());
}

Tween DOColor(Graphic& graphic, glm::vec4 color, float duration) {
    return EngineOf(graphic)
        .To([&graphic] { return graphic.Color(); }, [&graphic](glm::vec4 value) { graphic.SetColor(value); }, color,
            duration)
        .SetLink(graphic.GetGameObject());
}

Tween DOSize(RectTransform& rect, glm::vec2 sizeDelta, float duration) {
    return EngineOf(rect)
        .To([&rect] { return rect.SizeDelta(); }, [&rect](glm::vec2 value) { rect.SetSizeDelta(value); }, sizeDelta,
            duration)
        .SetLink(rect.GetGameObject());
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 anchoredPosition, float duration) {
    return EngineOf(rect)
        .To([&rect] { return rect.AnchoredPosition(); },
            [&rect](glm::vec2 value) { rect.SetAnchoredPosition(value); }, anchoredPosition, duration)
        .SetLink(rect.GetGameObject());
}

// The scale is tweened on the Transform and not the RectTransform, so no second link is added
// here.
Tween DOScale(RectTransform& rect, glm::vec3 scale, float duration) { return DOScale(rect.GetTransform(), scale, duration); }

Tween DOScale(RectTransform& rect, float uniformScale, float duration) {
    return DOScale(rect.GetTransform(), uniformScale, duration);
}

}  // namespace plunge
