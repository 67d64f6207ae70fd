#pragma once

namespace plunge {

// A module that joins the frame order of World (physics, animators, particles, interface).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // In each fixed step, after every FixedUpdate: step the simulation and deliver its hooks.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // In the animation step, before the tweens, with the scaled frame time.
    virtual void AnimateStep(float deltaTime) { (void)deltaTime; }
    // After LateUpdate, before deferred destroys: bring derived state up to date.
    virtual void EndFrame() {}
    // The application goes to the background (true) or comes back (false), after the scene's
    // OnApplicationPause hooks.
    virtual void ApplicationPause(bool paused) { (void)paused; }
};

}  // namespace plunge
