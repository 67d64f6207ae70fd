#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace plunge {

class Graphic;
class RectTransform;

// Shortcuts for tweening interface elements through their World's TweenEngine. Each tween is
// linked to the element's GameObject and dies with it. Durations are seconds of scaled time.

// The alpha of an image or label, leaving its colour.
Tween DOFade(Graphic& graphic, float alpha, float duration);
// The whole colour, alpha included.
Tween DOColor(Graphic& graphic, glm::vec4 color, float duration);
// The size delta; children stay anchored as it changes.
Tween DOSize(RectTransform& rect, glm::vec2 sizeDelta, float duration);
Tween DOAnchorPos(RectTransform& rect, glm::vec2 anchoredPosition, float duration);
// The local scale of the element's Transform.
Tween DOScale(RectTransform& rect, glm::vec3 scale, float duration);
Tween DOScale(RectTransform& rect, float uniformScale, float duration);

}  // namespace plunge
