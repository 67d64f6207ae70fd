/*
 * Declares a collider described by a radius alone; SetRadius reports a change, while the
 * constructor only stores the value.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace plunge {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace plunge
