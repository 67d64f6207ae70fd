/*
 * Scales the turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "app/DemoSpinner.h"

#include "engine/World.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace plunge {

void DemoSpinner::Update() {
    const float angle = glm::radians(_degreesPerSecond * GetWorld().GetTime().DeltaTime());
    Transform& transform = GetTransform();
    // Multiplied from the left: the axis stays the parent's vertical however the object is tilted.
    transform.SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * transform.LocalRotation());
}

}  // namespace plunge
