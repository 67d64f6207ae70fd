#pragma once

#include "engine/physics/Collider.h"

namespace plunge {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size) : _size(size) {}

    // Full edge lengths in the object's space.
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);

    ColliderShape Shape() const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace plunge
