#pragma once

namespace plunge {

// How a force or torque added to a Rigidbody is applied at the next fixed step.
enum class ForceMode {
    Force,           // divided by mass (or inertia), spread over the step
    Acceleration,    // spread over the step, mass ignored
    Impulse,         // divided by mass (or inertia), all at once
    VelocityChange,  // all at once, mass ignored
};

}  // namespace plunge
