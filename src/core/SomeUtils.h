#pragma once

#include "engine/routine/Routine.h"

#include <functional>

namespace plunge {

class Component;
class GameObject;
class Transform;

// Small helpers every screen uses to run something after a delay.
class SomeUtils {
public:
    // Runs `cb` once, `time` seconds of scaled game time later, as Delay::Start does on
    // `target`.
    static RoutineHandle timer(Component& target, float time, std::function<void()> cb);
    // The routine that timer starts.
    static Routine IE_timer(float time, std::function<void()> cb);
    // A plain copy of `sourceObj` (no injection) placed at the world origin, then put under
    // `parent` keeping its world position and rotation.
    static GameObject& clone(GameObject& sourceObj, Transform& parent);
};

}  // namespace plunge
