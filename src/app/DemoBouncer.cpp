/*
 * Moves an object with a looping tween and counts in a separate coroutine; they share only
 * kBounceSeconds, half of which is one leg up or down.
 */
#include "app/DemoBouncer.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace plunge {

void DemoBouncer::Start() {
    const glm::vec3 start = GetTransform().LocalPosition();
    DOLocalMove(GetTransform(), start + glm::vec3(0.0f, kBobHeight, 0.0f), kBounceSeconds / 2.0f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo);
    StartRoutine(Bounce());
}

Routine DemoBouncer::Bounce() {
    while (true) {
        co_await WaitForSeconds{kBounceSeconds};
        bounces.SetValue(bounces.Value() + 1);
    }
}

}  // namespace plunge
