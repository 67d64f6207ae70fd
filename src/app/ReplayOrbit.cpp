#include "app/ReplayOrbit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace plunge {

ReplayOrbit::ReplayOrbit(glm::vec3 splash, glm::vec3 eyeAtEntry, bool still)
    : _splash(splash),
      _entryEye(eyeAtEntry),
      _still(still),
      _startAngle(std::atan2(eyeAtEntry.z - splash.z, eyeAtEntry.x - splash.x)),
      _radius(
          std::clamp(glm::length(glm::vec2(eyeAtEntry.x - splash.x, eyeAtEntry.z - splash.z)), kMinRadius, kMaxRadius)),
      _height(std::clamp(eyeAtEntry.y - splash.y, kMinHeight, kMaxHeight)) {}

glm::vec3 ReplayOrbit::Eye(double seconds) const {
    if (_still) return _entryEye;
    const float angle = _startAngle + glm::radians(kDegreesPerSecond) * static_cast<float>(seconds);
    const glm::vec3 circle = _splash + glm::vec3(std::cos(angle) * _radius, _height, std::sin(angle) * _radius);
    const double blend = std::clamp(seconds / kBlendSeconds, 0.0, 1.0);
    return glm::mix(_entryEye, circle, static_cast<float>(blend * blend * (3.0 - 2.0 * blend)));
}

glm::mat4 ReplayOrbit::View(double seconds) const {
    return glm::lookAtLH(Eye(seconds), _splash, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace plunge
