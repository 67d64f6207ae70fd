#pragma once

#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PendingMotion.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

// A simulated (or kinematic) body. Its colliders are those on its object and on descendants
// up to the next Rigidbody. A simulated body writes its pose to its transform after each
// fixed step; moving the transform by hand teleports it. A kinematic body follows its
// transform (so an animation can drive it) and pushes simulated bodies.
// Velocities are world space, angular ones in radians per second.
class Rigidbody : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    CollisionDetectionMode DetectionMode() const { return _detectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);

    // Replaces every lock; AddConstraints keeps those already set.
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    void AddConstraints(RigidbodyConstraints constraints) { SetConstraints(_constraints | constraints); }

    // Each step: w = w / (1 + angularDrag * dt).
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(glm::vec3 angularVelocity);

    // Accumulated until the next fixed step, applied there and cleared. Rotation locks hold
    // against Force and Impulse torques (and contacts), not against Acceleration and
    // VelocityChange torques, which turn the body directly.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // A velocity change (mass ignored) of `strength` at the centre, falling linearly to nothing
    // at `radius`, pushing away from a point `upwardsModifier` below the centre. Beyond the
    // radius nothing happens.
    void AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier = 0.0f);

    bool IsSleeping() const;
    void WakeUp();
    /// Stops a simulated body where it stands and puts it to sleep, so steps skip it until a
    /// contact, a force or a move wakes it; a kinematic body is left as it is.
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BackendAccess;

    void SettingsChanged();

    PhysicsLink _link;
    float _mass = 1.0f;
    bool _isKinematic = false;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    PendingMotion _pending;
};

}  // namespace plunge
