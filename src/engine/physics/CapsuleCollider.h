#pragma once

#include "engine/physics/Collider.h"

namespace plunge {

// A capsule along one local axis (0 x, 1 y, 2 z); height is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int axis = 1) : _radius(radius), _height(height), _axis(axis) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Axis() const { return _axis; }
    void SetAxis(int axis);

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _axis = 1;
};

}  // namespace plunge
