#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plunge {

class Transform;

// Shortcuts for tweening a Transform through its World's TweenEngine. Each tween is linked to
// the transform's GameObject and dies with it. Durations are seconds of scaled time.

Tween DOMove(Transform& transform, glm::vec3 worldTarget, float duration);
Tween DOLocalMove(Transform& transform, glm::vec3 target, float duration);
Tween DOScale(Transform& transform, glm::vec3 target, float duration);
Tween DOScale(Transform& transform, float uniformTarget, float duration);
// World rotation, to a quaternion or to Euler angles in degrees.
Tween DORotate(Transform& transform, glm::quat target, float duration);
Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
// Local scale and local position punches; they end where they began.
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Local position shake; it ends where it began.
Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace plunge
