#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace plunge {

// The eye the renderer draws the scene from: placed by its object's Transform, looking along
// Forward() with Up() up, in the engine's left-handed space. The projection maps depth to
// OpenGL's -1..1 clip range.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Distances along Forward() in world units.
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // Width over height of the screen it draws to.
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Screen pixels (origin bottom left) in x and y; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

private:
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultNear = 0.3f;
    static constexpr float kDefaultFar = 1000.0f;

    float _fieldOfView = kDefaultFieldOfView;
    float _near = kDefaultNear;
    float _far = kDefaultFar;
};

}  // namespace plunge
