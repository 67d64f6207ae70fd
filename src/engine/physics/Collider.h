#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

class Rigidbody;

// A collision shape on its object. It moves with the nearest Rigidbody on its object or an
// ancestor (as one part of that body), or stays static when there is none. It uses its own
// object's layer. Changes (centre, size, trigger flag, enabled flag, layer) take effect at the
// next fixed step; disabling or destroying it sends its trigger exits at once.
class Collider : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // The body this collider moved with at the last step; null when static or not simulated.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their dimensions change.
    void ShapeChanged();

private:
    friend class BackendAccess;

    PhysicsLink _link;
    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
};

}  // namespace plunge
