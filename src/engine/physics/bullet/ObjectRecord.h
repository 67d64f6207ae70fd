#pragma once

#include "engine/physics/bullet/Pose.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace plunge {

class Rigidbody;

// One Bullet collision object: a Rigidbody with its colliders as a compound, or one static collider.
struct ObjectRecord {
    bool IsDynamic() const { return body != nullptr && !kinematic; }

    bool live = false;
    Rigidbody* body = nullptr;  // null: a static collider
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;  // bodies only
    std::vector<int> leaves;                    // collider slots, in compound child order
    std::uint32_t layerBits = 0;                // layers of its colliders
    std::uint32_t maskBits = 0;                 // layers any of its colliders collides with
    bool direct = false;  // a body whose one collider sits at its origin uses that shape alone
    bool hasTrigger = false;
    bool hasSolid = false;
    bool kinematic = false;
    bool inWorld = false;
    // A body that can touch nothing (its layers collide with no layer, and no joint holds it)
    // stays out of Bullet's world and is moved by the scene: detection and solver have no work
    // for it, and Bullet would spend most of a step on such bodies (a splash's flying cubes).
    bool free = false;
    bool dirty = true;          // colliders or filter to rebuild
    bool settingsDirty = true;  // body settings to apply
    bool movedStatic = false;   // a static moved this step: test its pairs once
    float sweepRadius = 0.0f;  // continuous detection: the sphere swept along each step's motion
    btVector3 stepStart{0.0f, 0.0f, 0.0f};
    btVector3 stepStartVelocity{0.0f, 0.0f, 0.0f};
    int depth = 0;              // in the scene tree, for writing poses parents first
    Pose lastPose;              // the transform's pose after the last write-back
    btMatrix3x3 writtenBasis{btMatrix3x3::getIdentity()};  // the rotation last written back to the transform
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the transform's world rotation then
    bool basisWritten = false;
};

}  // namespace plunge
