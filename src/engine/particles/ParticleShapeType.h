#pragma once

namespace plunge {

// Cone: from a disc of the shape's radius, along the object's forward axis, spreading by the
// angle towards the rim. Sphere: from inside a ball of the radius, straight outwards.
enum class ParticleShapeType { Cone, Sphere };

}  // namespace plunge
