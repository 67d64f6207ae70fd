/*
 * Keeps a body's settings and gathers what is asked of it between fixed steps. A changed setting
 * is reported to the backend at once, while forces, torques and set velocities only fill this
 * object's fields, for the backend to take at the next step. Without a link the reports do
 * nothing, but the values are kept.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/world/World.h"

#include <stdexcept>

namespace plunge {

void Rigidbody::SetMass(float mass) {
    // The negated test refuses NaN as well as zero and negatives; AddForce divides by this mass.
    if (!(mass > 0.0f)) throw std::invalid_argument("rigid body mass must be positive");
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    _detectionMode = mode;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    SettingsChanged();
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _velocity = velocity;
    // Marks _velocity as a request, so the step takes it in place of the simulated velocity.
    _pending.velocitySet = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
    _angularVelocity = angularVelocity;
    _pending.angularVelocitySet = true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    switch (mode) {
        // Mass is divided out at the call, so a later SetMass does not alter it: force 10 on mass
        // 2 adds 5.
        case ForceMode::Force: _pending.acceleration += force / _mass; break;
        case ForceMode::Acceleration: _pending.acceleration += force; break;
        case ForceMode::Impulse: _pending.velocityChange += force / _mass; break;
        case ForceMode::VelocityChange: _pending.velocityChange += force; break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    switch (mode) {
        // Kept undivided, because the inertia is worked out on the backend's side.
        case ForceMode::Force: _pending.torque += torque; break;
        case ForceMode::Acceleration: _pending.angularAcceleration += torque; break;
        case ForceMode::Impulse: _pending.angularImpulse += torque; break;
        case ForceMode::VelocityChange: _pending.angularVelocityChange += torque; break;
    }
}

void Rigidbody::AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier) {
    const glm::vec3 position = GetTransform().Position();
    const float distance = glm::length(position - centre);
    // Also catches a zero radius, so the division by radius below is never by zero.
    if (distance >= radius) return;
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body exactly at the push point goes straight up.
    const glm::vec3 direction = length > 0.0f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Strength 10, radius 4 and distance 1 give 10 * (1 - 0.25) = 7.5.
    _pending.velocityChange += direction * (strength * (1.0f - distance / radius));
}

bool Rigidbody::IsSleeping() const { return _link.Linked() && _link.backend->IsSleeping(*this); }

void Rigidbody::WakeUp() {
    if (_link.Linked()) _link.backend->WakeUp(*this);
}

void Rigidbody::Sleep() {
    if (_link.Linked()) _link.backend->Sleep(*this);
}

void Rigidbody::SettingsChanged() {
    if (_link.Linked()) _link.backend->BodyChanged(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld())) physics->Backend().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_link.Linked()) _link.backend->RemoveBody(*this);
}

}  // namespace plunge
