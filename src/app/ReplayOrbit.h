#pragma once

#include <glm/glm.hpp>

namespace plunge {

// The replay's eye after the entry: from where the follow camera was, it circles the splash at
// that height and distance (kept within reach), always looking at it. Still, it stays put and
// only turns to the splash (reduced motion).
class ReplayOrbit {
public:
    static constexpr float kDegreesPerSecond = 40.0f;
    // The circle's radius and height over the splash, in metres: high enough to look down over
    // the pool's walls at the water.
    static constexpr float kMinRadius = 4.0f;
    static constexpr float kMaxRadius = 8.0f;
    static constexpr float kMinHeight = 3.5f;
    static constexpr float kMaxHeight = 7.0f;
    // From the follow camera's place onto the circle.
    static constexpr double kBlendSeconds = 0.5;

    ReplayOrbit(glm::vec3 splash, glm::vec3 eyeAtEntry, bool still);

    // Where the eye is `seconds` after the entry, in real (shown) time.
    glm::vec3 Eye(double seconds) const;
    // The view matrix from Eye(seconds) at the splash.
    glm::mat4 View(double seconds) const;
    glm::vec3 Splash() const { return _splash; }

private:
    glm::vec3 _splash;
    glm::vec3 _entryEye;
    bool _still;
    float _startAngle;  // radians about the splash in the water's plane
    float _radius;
    float _height;
};

}  // namespace plunge
