#pragma once

namespace plunge {

// What the diver asks of the camera that follows it, called at the moment of the diver's own
// step. The camera implements it; the diver never names the camera.
class DiverCamera {
public:
    static constexpr float kDefaultShakeTime = 0.1f;

    virtual ~DiverCamera() = default;
    // Shakes the camera's position for `time` seconds.
    virtual void ShakeCamera(float time = kDefaultShakeTime) = 0;
    virtual void setWindTrail(bool isActive) = 0;
    // Called with -|vy| of the falling body.
    virtual void setWindTrailValue(float startSpeed) = 0;
};

}  // namespace plunge
