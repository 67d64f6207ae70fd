/*
 * Forwards delayed callbacks to Delay and copies objects within their own scene.
 */
#include "core/SomeUtils.h"

#include "engine/routine/Delay.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace plunge {

RoutineHandle SomeUtils::timer(Component& target, float time, std::function<void()> cb) {
    return Delay::Start(target, time, std::move(cb));
}

Routine SomeUtils::IE_timer(float time, std::function<void()> cb) { return Delay::Wait(time, std::move(cb)); }

GameObject& SomeUtils::clone(GameObject& sourceObj, Transform& parent) {
    GameObject& copy = sourceObj.GetScene().Instantiate(sourceObj);
    // Done before parenting: without a parent the local position is the world position, which
    // SetParent's `true` then preserves under the new parent.
    copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    copy.GetTransform().SetParent(&parent, true);
    return copy;
}

}  // namespace plunge
