#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PendingMotion.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>

namespace plunge {

// The components' state only a physics backend reads and writes: their registration, a body's
// pending motion, and the velocities a step leaves it with.
class BackendAccess {
public:
    static PhysicsLink& Link(Collider& collider) { return collider._link; }
    static const PhysicsLink& Link(const Collider& collider) { return collider._link; }
    static PhysicsLink& Link(Rigidbody& body) { return body._link; }
    static const PhysicsLink& Link(const Rigidbody& body) { return body._link; }
    static PhysicsLink& Link(HingeJoint& joint) { return joint._link; }

    static PendingMotion& Pending(Rigidbody& body) { return body._pending; }
    static void SetSimulatedVelocities(Rigidbody& body, glm::vec3 velocity, glm::vec3 angularVelocity) {
        body._velocity = velocity;
        body._angularVelocity = angularVelocity;
    }
};

}  // namespace plunge
