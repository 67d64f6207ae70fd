/*
 * Gives each registered collider a Bullet object to live in: that of the nearest linked rigidbody
 * at or above it, or a static one of its own. Registration mostly edits slots and raises dirty
 * flags; Update then assigns owners, looks for moved statics, rebuilds what is dirty and sorts the
 * bodies. Removing a collider is the exception that acts at once, because Bullet must not keep its
 * shape. The records are shared through SceneRecords by slot index, and freed slots keep their
 * allocations for reuse.
 */
#include "engine/physics/bullet/ObjectPlacement.h"

#include "engine/physics/BackendAccess.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/JointSet.h"
#include "engine/physics/bullet/SceneRecords.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace plunge {

namespace {

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) ++depth;
    return depth;
}

}  // namespace

ObjectPlacement::ObjectPlacement(SceneRecords& records, btDiscreteDynamicsWorld& world, const JointSet& joints)
    : _records(records), _world(world), _joints(joints) {}

ObjectPlacement::~ObjectPlacement() {
    for (ObjectRecord& record : _records.objects) {
        if (!record.live) continue;
        if (record.inWorld) _world.removeCollisionObject(record.object.get());
        if (record.body) BackendAccess::Link(*record.body).Reset();
    }
    for (ColliderRecord& record : _records.colliders) {
        if (record.collider) BackendAccess::Link(*record.collider).Reset();
    }
}

// [SECTION] registration

void ObjectPlacement::AddCollider(Collider& collider) {
    // The collider only gets a slot here; its owner is chosen in the next Update, so it does not
    // matter whether it or its body registers first.
    int slot;
    if (_records.freeColliders.empty()) {
        slot = static_cast<int>(_records.colliders.size());
        _records.colliders.emplace_back();
    } else {
        slot = _records.freeColliders.back();
        _records.freeColliders.pop_back();
    }
    ColliderRecord& record = _records.colliders[slot];
    record.collider = &collider;
    record.serial = _records.nextSerial++;
    record.owner = -1;
    record.dirty = true;
    PhysicsLink& link = BackendAccess::Link(collider);
    link.backend = _records.owner;
    link.slot = slot;
    _placementDirty = true;
}

void ObjectPlacement::RemoveCollider(Collider& collider) {
    PhysicsLink& link = BackendAccess::Link(collider);
    const int slot = link.slot;
    // Comes first, while the record still names its owner, so that no Bullet object is left using
    // this shape.
    Detach(slot);
    ColliderRecord& record = _records.colliders[slot];
    record.collider = nullptr;
    // The shape stays with the free slot: the next collider there is built into it.
    ++record.generation;
    _records.freeColliders.push_back(slot);
    link.Reset();
}

void ObjectPlacement::AddBody(Rigidbody& body) {
    // NewObject may grow the objects vector, so the record is looked up only afterwards.
    const int object = NewObject(&body);
    PhysicsLink& link = BackendAccess::Link(body);
    link.backend = _records.owner;
    link.slot = object;
    ObjectRecord& record = _records.objects[object];
    const Pose pose = Pose::Of(body.GetTransform());
    const btTransform placed = ToBullet(pose.position, pose.rotation);
    record.object->setWorldTransform(placed);
    record.object->setInterpolationWorldTransform(placed);
    record.lastPose = pose;
    record.depth = DepthOf(body.GetGameObject());
    _placementDirty = true;
    _bodiesDirty = true;
}

void ObjectPlacement::RemoveBody(Rigidbody& body) {
    PhysicsLink& link = BackendAccess::Link(body);
    const int object = link.slot;
    // The colliders stay registered, and the next PlaceColliders gives them to a body further up
    // or to static objects. Their owner must be -1 before the slot is freed, or Detach would later
    // act on whatever object has taken it.
    for (int leaf : _records.objects[object].leaves) _records.colliders[leaf].owner = -1;
    _records.objects[object].leaves.clear();
    // Constraints on this body must be dropped through JointSet, which is only read here: the next
    // NewObject in this slot may destroy the rigid body in place.
    FreeObject(object);
    link.Reset();
    _placementDirty = true;
    _bodiesDirty = true;
}

// Only marks owners dirty; RebuildShapes reads the new layer. A collider without an owner needs
// nothing, since placing it marks its object dirty anyway.
void ObjectPlacement::LayerChanged(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider == nullptr || BackendAccess::Link(*collider).backend != _records.owner) continue;
        const int owner = _records.colliders[BackendAccess::Link(*collider).slot].owner;
        if (owner >= 0) _records.objects[owner].dirty = true;
    }
}

// [SECTION] Bullet objects

int ObjectPlacement::NewObject(Rigidbody* body) {
    int object;
    if (_records.freeObjects.empty()) {
        object = static_cast<int>(_records.objects.size());
        _records.objects.emplace_back();
        if (!_records.spareLeaves.empty()) {
            _records.objects.back().leaves = std::move(_records.spareLeaves.back());
            _records.spareLeaves.pop_back();
        }
    } else {
        object = _records.freeObjects.back();
        _records.freeObjects.pop_back();
    }
    ObjectRecord& record = _records.objects[object];
    // A freed record keeps its Bullet object and leaf list; they are built anew in place, so the
    // bodies that come and go during play (a splash's cubes) allocate nothing.
    std::unique_ptr<btCollisionObject> kept = std::move(record.object);
    std::vector<int> leaves = std::move(record.leaves);
    record = ObjectRecord{};
    leaves.clear();
    record.leaves = std::move(leaves);
    record.live = true;
    record.body = body;
    if (body) {
        MakeBody(record, *body, std::move(kept));
    } else {
        MakeStatic(record, std::move(kept));
    }
    // Set on every use, because building in place wipes them; they lead from a Bullet object back
    // to its scene and slot.
    record.object->setUserPointer(_records.owner);
    record.object->setUserIndex(object);
    return object;
}

void ObjectPlacement::MakeBody(ObjectRecord& record, Rigidbody& body, std::unique_ptr<btCollisionObject> kept) {
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, &_emptyShape);
    btRigidBody* rigid = kept != nullptr ? btRigidBody::upcast(kept.get()) : nullptr;
    if (rigid != nullptr) {
        // The new body has the same type and address, so the owning pointer stays valid.
        // FreeObject has already taken the old one out of the world.
        rigid->~btRigidBody();
        new (rigid) btRigidBody(info);
        record.object = std::move(kept);
    } else {
        record.object = std::make_unique<btRigidBody>(info);
        rigid = btRigidBody::upcast(record.object.get());
    }
    rigid->setFlags(0);  // no gyroscopic term: a spin about a free axis stays as set
    rigid->setDamping(0.0f, 0.0f);
}

void ObjectPlacement::MakeStatic(ObjectRecord& record, std::unique_ptr<btCollisionObject> kept) {
    // A slot may change kind between uses: memory that held a rigid body is not reused for a plain
    // collision object.
    if (kept != nullptr && btRigidBody::upcast(kept.get()) == nullptr) {
        btCollisionObject* reused = kept.get();
        reused->~btCollisionObject();
        new (reused) btCollisionObject();
        record.object = std::move(kept);
    } else {
        record.object = std::make_unique<btCollisionObject>();
    }
    // Bullet skips pairs in which neither object is active, so a sleeping static is not tested
    // against sleeping bodies.
    record.object->setActivationState(ISLAND_SLEEPING);
}

void ObjectPlacement::FreeObject(int object) {
    ++_rebuilds;
    ObjectRecord& record = _records.objects[object];
    // Must precede the reset below, which forgets inWorld while the world would still point at the
    // object. Bullet's removeCollisionObject handles rigid bodies too.
    if (record.inWorld) _world.removeCollisionObject(record.object.get());
    // Kept for the next NewObject here (the compound is not: it may point at freed shapes).
    std::unique_ptr<btCollisionObject> kept = std::move(record.object);
    std::vector<int> leaves = std::move(record.leaves);
    record = ObjectRecord{};
    record.object = std::move(kept);
    record.leaves = std::move(leaves);
    _records.freeObjects.push_back(object);
}

// A static object has just this one collider and goes with it, while a body loses one leaf and is
// rebuilt. Without an owner nothing happens, so PlaceColliders can call this for a new collider.
void ObjectPlacement::Detach(int slot) {
    ColliderRecord& collider = _records.colliders[slot];
    const int owner = collider.owner;
    collider.owner = -1;
    if (owner < 0) return;
    ObjectRecord& record = _records.objects[owner];
    if (record.body == nullptr) {
        FreeObject(owner);
        return;
    }
    record.leaves.erase(std::remove(record.leaves.begin(), record.leaves.end(), slot), record.leaves.end());
    // At once: the compound must not keep the shape that is about to go.
    RebuildObject(owner);
}

// The search starts at the collider's own object and goes up, so the nearest linked body wins.
// Unlinked bodies are passed over, and -1 means the collider is static.
int ObjectPlacement::OwnerSlotFor(const Collider& collider) const {
    for (const GameObject* object = &collider.GetGameObject(); object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && BackendAccess::Link(*body).Linked()) return BackendAccess::Link(*body).slot;
        }
    }
    return -1;
}

// [SECTION] before and after the step

void ObjectPlacement::Update() {
    // Owners come first, because the rebuilds need complete leaf lists. PollStatics comes before
    // the loop because it marks objects dirty for it.
    PlaceColliders();
    PollStatics();
    for (int object = 0; object < static_cast<int>(_records.objects.size()); ++object) {
        if (_records.objects[object].live && _records.objects[object].dirty) RebuildObject(object);
    }
    SortBodies();
}

// Run after the step: a static that PollStatics woke has then been tested against sleeping bodies
// and can sleep again.
void ObjectPlacement::SettleMovedStatics() {
    for (ObjectRecord& record : _records.objects) {
        if (!record.movedStatic) continue;
        record.movedStatic = false;
        record.object->setActivationState(ISLAND_SLEEPING);
    }
}

void ObjectPlacement::PlaceColliders() {
    if (!_placementDirty) return;
    _placementDirty = false;
    for (int slot = 0; slot < static_cast<int>(_records.colliders.size()); ++slot) {
        ColliderRecord& record = _records.colliders[slot];
        if (record.collider == nullptr) continue;
        const int wanted = OwnerSlotFor(*record.collider);
        const int current = record.owner;
        // Settled when the owner is the wanted body, or when no body is wanted and the owner is
        // already static. With wanted at -1, a collider on a static object stays, while one still
        // on a body leaves it.
        const bool placed = current >= 0 && (wanted >= 0 ? current == wanted : _records.objects[current].body == nullptr);
        if (placed) continue;
        Detach(slot);
        const int owner = wanted >= 0 ? wanted : NewObject(nullptr);
        // Compound children in the order their colliders were enabled, not by slot: Bullet meets
        // the children in that order.
        std::vector<int>& leaves = _records.objects[owner].leaves;
        // With leaf serials 3, 7 and 9, a collider with serial 8 goes between 7 and 9.
        const auto place = std::upper_bound(leaves.begin(), leaves.end(), record.serial,
                                            [&](std::uint64_t serial, int leaf) { return serial < _records.colliders[leaf].serial; });
        leaves.insert(place, slot);
        _records.objects[owner].dirty = true;
        record.owner = owner;
    }
}

void ObjectPlacement::PollStatics() {
    // By object: the collider slots outnumber the live colliders many times over once the
    // stages have registered and left.
    for (ObjectRecord& owner : _records.objects) {
        if (!owner.live || owner.dirty) continue;
        for (int leaf : owner.leaves) {
            if (_records.colliders[leaf].dirty) owner.dirty = true;
        }
        if (owner.dirty || owner.body != nullptr || owner.leaves.empty()) continue;  // bodies place their parts
        const ColliderRecord& collider = _records.colliders[owner.leaves.front()];
        const Transform& transform = collider.collider->GetTransform();
        // The move count is the cheap test; the pose comparison after it catches moves that ended
        // where they began.
        if (transform.MoveCount() == collider.placedMoves) continue;
        const Pose pose = Pose::Of(transform);
        if (pose.position == collider.placedPosition && pose.rotation == collider.placedRotation && pose.scale == collider.placedScale) continue;
        // Shape kind and layers are unchanged, so new placing, scale and broadphase box are
        // enough, without a full rebuild.
        RebuildStatic(owner);
        _world.updateSingleAabb(owner.object.get());
        owner.object->setActivationState(ACTIVE_TAG);
        owner.movedStatic = true;
    }
}

void ObjectPlacement::SortBodies() {
    if (!_bodiesDirty) return;
    _bodiesDirty = false;
    std::vector<int>& bodies = _records.bodies;
    bodies.clear();
    for (int i = 0; i < static_cast<int>(_records.objects.size()); ++i) {
        if (_records.objects[i].live && _records.objects[i].body) bodies.push_back(i);
    }
    // Parents first; equal depths by slot, as std::sort leaves their order to the library.
    std::sort(bodies.begin(), bodies.end(), [&](int a, int b) {
        // Slots 4, 7 and 1 at depths 2, 0 and 2 come out as 7, 1, 4.
        const int depthA = _records.objects[a].depth;
        const int depthB = _records.objects[b].depth;
        return depthA != depthB ? depthA < depthB : a < b;
    });
}

// [SECTION] rebuilds

void ObjectPlacement::RebuildObject(int object) {
    ++_rebuilds;
    // Goes first: it fills the bits and kind flags read below, and makes the shapes that the
    // placing then scales.
    RebuildShapes(object);
    ObjectRecord& record = _records.objects[object];
    if (record.body) {
        RebuildBody(record, Pose::Of(record.body->GetTransform()));
    } else {
        RebuildStatic(record);
    }
    int flags = record.object->getCollisionFlags();
    // An object with triggers alone must not push anything; one solid collider is enough to give
    // the whole object contact response.
    flags = record.hasSolid ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record.object->setCollisionFlags(flags);
    // A body whose layers meet no other, or which has no colliders, stays out of Bullet's world
    // unless a joint needs it there.
    record.free = record.body != nullptr && record.maskBits == 0 && !_joints.HasJoint(*record.body);
    // Comes after shape and pose are set, since Bullet computes the broadphase box from them on
    // entry.
    JoinWorld(record);
    if (record.body) {
        record.object->activate(true);
    } else {
        record.movedStatic = true;
    }
}

// The colliders' shapes where they changed, and the object's layer and kind bits from them.
void ObjectPlacement::RebuildShapes(int object) {
    ObjectRecord& record = _records.objects[object];
    record.dirty = false;
    record.layerBits = 0;
    record.maskBits = 0;
    record.hasTrigger = false;
    record.hasSolid = false;
    for (int leaf : record.leaves) {
        ColliderRecord& collider = _records.colliders[leaf];
        // A rebuild for a new layer or owner keeps the shape; only a changed collider, or one
        // without a shape, has it remade.
        if (collider.dirty || !collider.shape) {
            collider.dirty = false;
            collider.desc = collider.collider->Shape();
            collider.trigger = collider.collider->IsTrigger();
            ShapeFactory::Remake(collider.shape, collider.desc);
            collider.shape->setUserPointer(_records.owner);
            collider.shape->setUserIndex(leaf);
        }
        collider.layer = collider.collider->GetGameObject().Layer();
        // Layers 1 and 3 together give 2 | 8 = 10. The masks are joined likewise, so they say only
        // that some collider of the object may meet a layer, not which one.
        record.layerBits |= 1u << collider.layer;
        record.maskBits |= _records.layers.Row(collider.layer);
        (collider.trigger ? record.hasTrigger : record.hasSolid) = true;
    }
}

// In Bullet's world unless free; already there: its pairs are found again.
void ObjectPlacement::JoinWorld(ObjectRecord& record) {
    if (record.free) {
        if (record.inWorld) _world.removeCollisionObject(record.object.get());
        record.inWorld = false;
    } else if (!record.inWorld) {
        if (auto* rigid = btRigidBody::upcast(record.object.get())) {
            _world.addRigidBody(rigid);
        } else {
            _world.addCollisionObject(record.object.get());
        }
        record.inWorld = true;
    } else {
        // New filter bits: pairs are found again (and stale contact points dropped) this step.
        _world.refreshBroadphaseProxy(record.object.get());
    }
}

void ObjectPlacement::RebuildBody(ObjectRecord& record, const Pose& bodyPose) {
    if (btCompoundShape* compound = record.compound.get()) {
        while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    const std::vector<ColliderRecord>& colliders = _records.colliders;
    // One collider at the body's origin needs no compound around it; the compound is made
    // the first time one is needed.
    record.direct = record.leaves.size() == 1 &&
                    &colliders[record.leaves.front()].collider->GetTransform() == &record.body->GetTransform() &&
                    colliders[record.leaves.front()].collider->Center() == glm::vec3(0.0f);
    if (!record.direct && !record.leaves.empty() && !record.compound) record.compound = std::make_unique<btCompoundShape>();
    for (int leaf : record.leaves) {
        ColliderRecord& collider = _records.colliders[leaf];
        const Pose pose = Pose::Of(collider.collider->GetTransform());
        const glm::quat inverse = glm::inverse(bodyPose.rotation);
        // The collider's centre in the body's frame. With the body at x = 10, the collider at 12,
        // scale 2, centre 0.5 and no rotations, it is 12 + 1 - 10 = 3.
        collider.placedPosition = inverse * (pose.position + pose.rotation * (pose.scale * collider.collider->Center()) - bodyPose.position);
        collider.placedRotation = inverse * pose.rotation;
        collider.placedScale = pose.scale;
        // A part of a body takes this mark from LatestLocalMove, a static from its own MoveCount,
        // so the two must not be compared.
        collider.placedMoves = SceneRecords::LatestLocalMove(collider.collider->GetTransform(), record.body->GetTransform());
        ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
        if (!record.direct) record.compound->addChildShape(ToBullet(collider.placedPosition, collider.placedRotation), collider.shape.get());
    }
    btCollisionShape* shape = record.compound.get();
    // A body needs some shape to enter Bullet's broadphase, hence the empty one when it has no
    // colliders.
    if (record.leaves.empty()) shape = &_emptyShape;
    if (record.direct) shape = colliders[record.leaves.front()].shape.get();
    btRigidBody::upcast(record.object.get())->setCollisionShape(shape);
    record.settingsDirty = true;
}

// Needs a leaf in the list. The broadphase is left to the caller: PollStatics updates the box, and
// RebuildObject goes on to JoinWorld.
void ObjectPlacement::RebuildStatic(ObjectRecord& record) {
    ColliderRecord& collider = _records.colliders[record.leaves.front()];
    const Pose pose = Pose::Of(collider.collider->GetTransform());
    // The transform's own pose, without the centre offset, because PollStatics compares it with
    // the transform. For parts of a body these fields hold the placing relative to the body
    // instead.
    collider.placedPosition = pose.position;
    collider.placedRotation = pose.rotation;
    collider.placedScale = pose.scale;
    collider.placedMoves = collider.collider->GetTransform().MoveCount();
    ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
    record.object->setCollisionShape(collider.shape.get());
    // With position 4, scale 2 and centre 1.5 along one axis and no rotation, the object stands at
    // 7.
    const glm::vec3 centre = pose.position + pose.rotation * (pose.scale * collider.collider->Center());
    record.object->setWorldTransform(ToBullet(centre, pose.rotation));
}

}  // namespace plunge
