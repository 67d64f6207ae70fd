/*
 * Holds the fire at the target's position each frame, and after 1 s shrinks it over 1.5 s before
 * switching its object off.
 */
#include "diver/PlayerFire.h"

#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/world/TransformTweens.h"

namespace plunge {

void PlayerFire::Initialize(Transform& target) {
    GetGameObject().SetActive(true);
    _target = target.GetGameObject().GetHandle();
    SomeUtils::timer(*this, kShowTime, [this] {
        DOScale(GetTransform(), glm::vec3(0.0f), kShrinkTime).OnComplete([this] { GetGameObject().SetActive(false); });
    });
}

void PlayerFire::LateUpdate() {
    // Once the target is gone, the fire stays where it last was.
    if (GameObject* target = _target.Get()) GetTransform().SetPosition(target->GetTransform().Position());
}

}  // namespace plunge
