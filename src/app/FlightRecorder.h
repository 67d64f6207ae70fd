#pragma once

#include "app/FrameObserver.h"

#include <glm/vec3.hpp>
#include <vector>

namespace plunge {

// The diver body's world positions in an attempt: at the launch, after each logic frame of the
// flight that moved it, and at the entry into the water. It hears the run's trace through a listener that
// lives as long as the run's world.
class FlightRecorder : public FrameObserver {
public:
    void Begin(World& world, const GameScene& scene, const GameAssets& assets) override;
    void AfterFrame(long long frame) override;

    // The first flight's points; empty when no launch came.
    const std::vector<glm::vec3>& Path() const { return _path; }

private:
    void Note();

    World* _world = nullptr;
    bool _flying = false;
    bool _landed = false;
    std::vector<glm::vec3> _path;
};

}  // namespace plunge
