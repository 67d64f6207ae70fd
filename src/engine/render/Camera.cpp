/*
 * Builds left-handed view and projection matrices from the transform and the screen size, and
 * chains them to place world points in pixels.
 */
#include "engine/render/Camera.h"

#include "engine/world/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace plunge {

float Camera::Aspect() const {
    const Screen& screen = GetWorld().GetScreen();
    // Each side counts as at least 1, so a 0 by 0 screen gives 1 instead of dividing by zero.
    return static_cast<float>(std::max(1, screen.Width())) / static_cast<float>(std::max(1, screen.Height()));
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::vec3 eye = transform.Position();
    return glm::lookAtLH(eye, eye + transform.Forward(), transform.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * eye;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const Screen& screen = GetWorld().GetScreen();
    const glm::vec2 pixels(screen.Width(), screen.Height());
    // Maps -1..1 to pixels: 0 on an 800-wide screen gives 400. The z is depth in view space, not
    // clip depth.
    return glm::vec3((ndc * 0.5f + 0.5f) * pixels, eye.z);
}

}  // namespace plunge
