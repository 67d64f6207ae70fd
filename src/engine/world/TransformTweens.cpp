/*
 * Builds tweens that move, turn, scale, punch or shake a Transform. Each one pairs a getter with a
 * setter, passes them to the TweenEngine of the World that owns the transform's scene, and links
 * the tween to the GameObject. The overloads for a uniform scale and for Euler angles convert
 * their target and forward to the main one.
 */
#include "engine/world/TransformTweens.h"

#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/world/World.h"

namespace plunge {

namespace {

TweenEngine& EngineOf(Transform& transform) { return transform.GetGameObject().GetScene().GetWorld().Tweens(); }

// Both lambdas refer to the caller's transform and to nothing local, so they stay valid after this
// returns for as long as the transform lives.
auto LocalPosition(Transform& transform) {
    return std::pair([&transform] { return transform.LocalPosition(); },
        [&transform](glm::vec3 value) { transform.SetLocalPosition(value); });
}

auto LocalScale(Transform& transform) {
    return std::pair([&transform] { return transform.LocalScale(); },
        [&transform](glm::vec3 value) { transform.SetLocalScale(value); });
}

}  // namespace

// Works on the world position, whereas DOLocalMove works on the local one.
Tween DOMove(Transform& transform, glm::vec3 worldTarget, float duration) {
    return EngineOf(transform)
        .To([&transform] { return transform.Position(); }, [&transform](glm::vec3 value) { transform.SetPosition(value); },
            worldTarget, duration)
        .SetLink(transform.GetGameObject());
}

Tween DOLocalMove(Transform& transform, glm::vec3 target, float duration) {
    auto [get, set] = LocalPosition(transform);
    return EngineOf(transform).To(get, set, target, duration).SetLink(transform.GetGameObject());
}

Tween DOScale(Transform& transform, glm::vec3 target, float duration) {
    auto [get, set] = LocalScale(transform);
    return EngineOf(transform).To(get, set, target, duration).SetLink(transform.GetGameObject());
}

Tween DOScale(Transform& transform, float uniformTarget, float duration) {
    return DOScale(transform, glm::vec3(uniformTarget), duration);
}

Tween DORotate(Transform& transform, glm::quat target, float duration) {
    return EngineOf(transform)
        .To([&transform] { return transform.Rotation(); }, [&transform](glm::quat value) { transform.SetRotation(value); },
            target, duration)
        .SetLink(transform.GetGameObject());
}

// The angles become one quaternion before the tween is made, so the target is an orientation and
// not a count of turns: 370 degrees about one axis ends facing as 10 does.
Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return DORotate(transform, Euler(eulerDegrees), duration);
}

Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto [get, set] = LocalScale(transform);
    return EngineOf(transform).Punch(get, set, punch, duration, vibrato, elasticity).SetLink(transform.GetGameObject());
}

Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto [get, set] = LocalPosition(transform);
    return EngineOf(transform).Punch(get, set, punch, duration, vibrato, elasticity).SetLink(transform.GetGameObject());
}

// Duration comes before the strength vector here, the reverse of the punches, where the vector
// comes first.
Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
    bool snapping, bool fadeOut) {
    auto [get, set] = LocalPosition(transform);
    return EngineOf(transform)
        .Shake(get, set, duration, strength, vibrato, randomness, snapping, fadeOut)
        .SetLink(transform.GetGameObject());
}

}  // namespace plunge
