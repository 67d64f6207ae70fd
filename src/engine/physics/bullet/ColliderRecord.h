#pragma once

#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace plunge {

class Collider;

// The backend's view of one enabled collider.
struct ColliderRecord {
    Collider* collider = nullptr;  // null: free slot
    std::uint32_t generation = 0;
    // When it was enabled, counted over the scene's life: unlike the slot, which reuses what an
    // earlier collider left, it orders colliders the same whatever came and went before.
    std::uint64_t serial = 0;
    std::unique_ptr<btConvexShape> shape;
    ColliderShape desc;
    int owner = -1;  // object slot; -1 until the next step places it
    int layer = 0;
    bool trigger = false;
    bool dirty = true;  // shape or flags to rebuild
    // Object pose the shape was last placed from (world for statics, relative for body parts).
    glm::vec3 placedPosition{0.0f};
    glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 placedScale{1.0f};
    // Then: the transform's move count (statics), or the latest local move stamp from the
    // collider up to its body (body parts), so no later stamp means an unmoved part.
    std::uint64_t placedMoves = 0;
};

}  // namespace plunge
