#pragma once

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/ObjectRecord.h"
#include "engine/scene/Transform.h"

#include <LinearMath/btTransform.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace plunge {

class BulletScene;
class Rigidbody;

// The records of one BulletScene, shared by its parts: colliders by slot, Bullet objects by
// slot, the bodies in writing order and the layer matrix. Slots are reused, never moved. The
// queries are here, inline, because Bullet asks them per pair and per part as it steps.
struct SceneRecords {
    Rigidbody* BodyOfSlot(int slot) const {
        const int owner = colliders[slot].owner;
        return owner < 0 ? nullptr : objects[owner].body;
    }
    // Whether Bullet's broadphase should pair the two objects.
    bool NeedBroadphase(int objectA, int objectB) const {
        const ObjectRecord& a = objects[objectA];
        const ObjectRecord& b = objects[objectB];
        if (a.body == nullptr && b.body == nullptr) return false;
        if ((a.layerBits & b.maskBits) == 0) return false;
        return a.IsDynamic() || b.IsDynamic() || a.hasTrigger || b.hasTrigger;
    }
    // Whether two solid colliders (by slot) push each other; -1 stands for a shape of no collider.
    bool SolidLeavesMeet(int a, int b) const {
        if (a < 0 || b < 0) return true;
        const ColliderRecord& first = colliders[a];
        const ColliderRecord& second = colliders[b];
        if (first.collider == nullptr || second.collider == nullptr || first.trigger || second.trigger) return false;
        if (first.owner < 0 || second.owner < 0 || first.owner == second.owner) return false;
        if (!objects[first.owner].IsDynamic() && !objects[second.owner].IsDynamic()) return false;
        return layers.Collide(first.layer, second.layer);
    }
    bool SolidObjectsMeet(int objectA, int objectB) const {
        for (int a : objects[objectA].leaves) {
            for (int b : objects[objectB].leaves) {
                if (SolidLeavesMeet(a, b)) return true;
            }
        }
        return false;
    }
    // The collider slot behind a child index of the object's shape; -1 when there is none.
    int LeafAt(const btCollisionObject* object, int childIndex) const {
        const ObjectRecord& record = objects[object->getUserIndex()];
        if (!record.compound || record.direct) return record.leaves.empty() ? -1 : record.leaves.front();
        if (childIndex < 0 || childIndex >= static_cast<int>(record.leaves.size())) return -1;
        return record.leaves[childIndex];
    }

    // Where a collider sits in its Bullet object's space.
    static btTransform LocalPlacement(const ObjectRecord& record, int leafIndex) {
        if (!record.compound || record.direct) return btTransform::getIdentity();
        return record.compound->getChildTransform(leafIndex);
    }
    // The latest local move from a part up to (not including) its body.
    static std::uint64_t LatestLocalMove(const Transform& part, const Transform& body) {
        std::uint64_t latest = 0;
        for (const Transform* t = &part; t != nullptr && t != &body; t = t->Parent()) latest = std::max(latest, t->LocalMoveStamp());
        return latest;
    }

    BulletScene* owner = nullptr;  // the user pointer of every Bullet object and shape made here
    std::vector<ColliderRecord> colliders;
    std::vector<int> freeColliders;
    std::uint64_t nextSerial = 1;  // the next enabled collider's ColliderRecord::serial
    std::vector<ObjectRecord> objects;
    std::vector<int> freeObjects;
    std::vector<int> bodies;                     // body object slots, parents before children
    std::vector<std::vector<int>> spareLeaves;  // leaf lists made up front for new object slots
    LayerMatrix layers;
};

}  // namespace plunge
