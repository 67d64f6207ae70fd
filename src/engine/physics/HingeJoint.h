#pragma once

#include "engine/physics/JointLimits.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

namespace plunge {

class Rigidbody;

// Holds the Rigidbody on its object to a connected body (or to the world when there is none)
// at an anchor, free to turn only about one axis, optionally sprung and limited. The angle is
// measured from the pose at the step the joint is first built. Settings are read when the
// joint is built: set them before its object wakes.
class HingeJoint : public Component {
public:
    // Null: fixed to the world.
    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    glm::vec3 Anchor() const { return _anchor; }  // in this object's space
    void SetAnchor(glm::vec3 anchor) { _anchor = anchor; }
    glm::vec3 Axis() const { return _axis; }  // in this object's space
    void SetAxis(glm::vec3 axis) { _axis = axis; }

    bool UseSpring() const { return _useSpring; }
    const JointSpring& Spring() const { return _spring; }
    void SetSpring(JointSpring spring) {
        _spring = spring;
        _useSpring = true;
    }
    bool UseLimits() const { return _useLimits; }
    const JointLimits& Limits() const { return _limits; }
    void SetLimits(JointLimits limits) {
        _limits = limits;
        _useLimits = true;
    }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BackendAccess;

    PhysicsLink _link;
    Handle<Rigidbody> _connectedBody;
    glm::vec3 _anchor{0.0f};
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    JointSpring _spring;
    JointLimits _limits;
    bool _useSpring = false;
    bool _useLimits = false;
};

}  // namespace plunge
