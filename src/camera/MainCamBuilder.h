#pragma once

namespace plunge {

class MainCam;
class Scene;

// Builds the camera object with its Camera, the follower point and the wind-streak particle
// effect, and MainCam on it; bind the result in the container.
class MainCamBuilder {
public:
    static MainCam& Build(Scene& scene);
};

}  // namespace plunge
