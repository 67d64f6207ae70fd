/*
 * Answers queries on the shared records: whether two Bullet objects hold colliders that push each
 * other, which collider a child index means and where it sits, and when a part last moved within
 * its body.
 */
#include "engine/physics/bullet/SceneRecords.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace plunge {

bool SceneRecords::SolidObjectsMeet(int objectA, int objectB) const {
    for (int a : objects[objectA].leaves) {
        for (int b : objects[objectB].leaves) {
            if (SolidLeavesMeet(a, b)) return true;
        }
    }
    return false;
}

int SceneRecords::LeafAt(const btCollisionObject* object, int childIndex) const {
    const ObjectRecord& record = objects[object->getUserIndex()];
    // Without a compound in use the object has one leaf at most, so the child index is ignored.
    if (!record.compound || record.direct) return record.leaves.empty() ? -1 : record.leaves.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(record.leaves.size())) return -1;
    return record.leaves[childIndex];
}

btTransform SceneRecords::LocalPlacement(const ObjectRecord& record, int leafIndex) {
    if (!record.compound || record.direct) return btTransform::getIdentity();
    return record.compound->getChildTransform(leafIndex);
}

std::uint64_t SceneRecords::LatestLocalMove(const Transform& part, const Transform& body) {
    std::uint64_t latest = 0;
    // Stops short of the body: moving that leaves its parts' places in the compound unchanged.
    for (const Transform* t = &part; t != nullptr && t != &body; t = t->Parent()) latest = std::max(latest, t->LocalMoveStamp());
    return latest;
}

}  // namespace plunge
