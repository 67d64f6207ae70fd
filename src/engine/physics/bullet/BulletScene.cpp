// [SECTION] set-up  [SECTION] registration  [SECTION] placement  [SECTION] step
// [SECTION] Bullet callbacks  [SECTION] events
#include "engine/physics/bullet/BulletScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletArena.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ConvexOverlap.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <glm/gtx/quaternion.hpp>

namespace plunge {

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// A manifold point this close or closer starts a contact; one already touching lasts while
// Bullet keeps any point for the pair.
constexpr float kTouchDistance = 0.0f;
// Room made up front, so that the bodies and contacts of an attempt (a splash's cubes waking
// and landing) take no memory from the system: a stage and its props stay well within it.
constexpr std::size_t kReservedSlots = 256;
constexpr std::size_t kReservedPairs = 512;
constexpr std::size_t kLeavesPerSpareObject = 4;
// Inertia of a body with no solid collider: a unit sphere's, per unit of mass.
constexpr float kFallbackInertia = 0.4f;
// Bullet's index of the rotation about a joint frame's x axis: the hinge.
constexpr int kHingeAxis = 3;

BulletScene* SceneOf(const btCollisionObject* object) { return static_cast<BulletScene*>(object->getUserPointer()); }

class LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        BulletScene* scene = SceneOf(a);
        if (scene == nullptr || scene != SceneOf(b)) return false;
        return scene->NeedBroadphase(a->getUserIndex(), b->getUserIndex());
    }
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    SceneOf(a)->ProcessPair(pair, dispatcher, info);
}

// Bullet asks per compound child; the shapes carry their scene and collider slot.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    auto* scene = static_cast<BulletScene*>(a->getUserPointer());
    if (scene == nullptr || scene != b->getUserPointer()) return true;
    return scene->SolidLeavesMeet(a->getUserIndex(), b->getUserIndex());
}

// Bullet's compound child filters are globals of the process, read by every world on every
// thread: set once, before the first world steps, and never swapped per step.
void InstallChildShapeFilter() {
    static std::once_flag once;
    std::call_once(once, [] {
        gCompoundChildShapePairCallback = ChildShapesMeet;
        gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
    });
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) ++depth;
    return depth;
}

void DeliverTo(GameObject& object, Collider& other, PhysicsEvent::Kind kind, const Collision* collision) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<PhysicsListener*>(component);
        if (listener == nullptr) continue;
        switch (kind) {
            case PhysicsEvent::Kind::Enter: listener->OnTriggerEnter(other); break;
            case PhysicsEvent::Kind::Exit: listener->OnTriggerExit(other); break;
            case PhysicsEvent::Kind::Contact: listener->OnCollisionEnter(*collision); break;
            case PhysicsEvent::Kind::Cancelled: break;
        }
    }
}

// To the collider's own object, then to its body's object when that is another one.
void DeliverToSide(Collider& self, Rigidbody* body, Collider& other, PhysicsEvent::Kind kind, const Collision* collision) {
    GameObject& own = self.GetGameObject();
    DeliverTo(own, other, kind, collision);
    if (body != nullptr && &body->GetGameObject() != &own) DeliverTo(body->GetGameObject(), other, kind, collision);
}

}  // namespace

// [SECTION] set-up

BulletScene::BulletScene()
    : _configuration((BulletArena::InstallForProcess(), std::make_unique<btDefaultCollisionConfiguration>())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<LayerFilter>()) {
    InstallChildShapeFilter();
    _dispatcher->setNearCallback(NearCallback);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // Statics and sleeping bodies keep their boxes; moved ones are updated by hand.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBullet(kDefaultGravity));
    _colliders.reserve(kReservedSlots);
    _freeColliders.reserve(kReservedSlots);
    _objects.reserve(kReservedSlots);
    _freeObjects.reserve(kReservedSlots);
    _bodies.reserve(kReservedSlots);
    _spareLeaves.resize(kReservedSlots);
    for (std::vector<int>& leaves : _spareLeaves) leaves.reserve(kLeavesPerSpareObject);
    _triggers.Reserve(kReservedPairs);
    _contacts.Reserve(kReservedPairs);
    _events.reserve(kReservedPairs);
}

BulletScene::~BulletScene() {
    for (JointRecord& joint : _joints) {
        if (joint.constraint) _world->removeConstraint(joint.constraint.get());
        if (joint.joint) joint.joint->_link.Reset();
    }
    for (ObjectRecord& record : _objects) {
        if (!record.live) continue;
        if (record.inWorld) _world->removeCollisionObject(record.object.get());
        if (record.body) record.body->_link.Reset();
    }
    for (ColliderRecord& record : _colliders) {
        if (record.collider) record.collider->_link.Reset();
    }
}

glm::vec3 BulletScene::Gravity() const { return ToGlm(_world->getGravity()); }

void BulletScene::SetGravity(glm::vec3 gravity) { _world->setGravity(ToBullet(gravity)); }

void BulletScene::SetLayerCollision(int a, int b, bool collide) {
    _layers.Set(a, b, collide);
    for (ObjectRecord& record : _objects) record.dirty = true;
}

// [SECTION] registration

void BulletScene::AddCollider(Collider& collider) {
    int slot;
    if (_freeColliders.empty()) {
        slot = static_cast<int>(_colliders.size());
        _colliders.emplace_back();
    } else {
        slot = _freeColliders.back();
        _freeColliders.pop_back();
    }
    ColliderRecord& record = _colliders[slot];
    record.collider = &collider;
    record.owner = -1;
    record.dirty = true;
    collider._link.scene = this;
    collider._link.slot = slot;
    _placementDirty = true;
}

void BulletScene::RemoveCollider(Collider& collider) {
    const int slot = collider._link.slot;
    _triggers.Forget(slot, [&](const PairEntry& entry) { SendExit(MakeEvent(PhysicsEvent::Kind::Exit, entry)); });
    _contacts.Forget(slot, [](const PairEntry&) {});
    Detach(slot);
    ColliderRecord& record = _colliders[slot];
    record.collider = nullptr;
    // The shape stays with the free slot: the next collider there is built into it.
    ++record.generation;
    _freeColliders.push_back(slot);
    collider._link.Reset();
}

void BulletScene::ColliderChanged(Collider& collider) { _colliders[collider._link.slot].dirty = true; }

void BulletScene::LayerChanged(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider == nullptr || collider->_link.scene != this) continue;
        const int owner = _colliders[collider->_link.slot].owner;
        if (owner >= 0) _objects[owner].dirty = true;
    }
}

Rigidbody* BulletScene::BodyOf(const Collider& collider) const { return BodyOfSlot(collider._link.slot); }

Rigidbody* BulletScene::BodyOfSlot(int slot) const {
    const int owner = _colliders[slot].owner;
    return owner < 0 ? nullptr : _objects[owner].body;
}

void BulletScene::AddBody(Rigidbody& body) {
    const int object = NewObject(&body);
    body._link.scene = this;
    body._link.slot = object;
    const Pose pose = Pose::Of(body.GetTransform());
    const btTransform placed = ToBullet(pose.position, pose.rotation);
    _objects[object].object->setWorldTransform(placed);
    _objects[object].object->setInterpolationWorldTransform(placed);
    _objects[object].lastPose = pose;
    _objects[object].depth = DepthOf(body.GetGameObject());
    _placementDirty = true;
    _bodiesDirty = true;
    _jointsDirty = true;
}

void BulletScene::RemoveBody(Rigidbody& body) {
    const int object = body._link.slot;
    DropJointsOf(object);
    for (int leaf : _objects[object].leaves) _colliders[leaf].owner = -1;
    _objects[object].leaves.clear();
    FreeObject(object);
    body._link.Reset();
    _placementDirty = true;
    _bodiesDirty = true;
}

void BulletScene::BodyChanged(Rigidbody& body) { _objects[body._link.slot].settingsDirty = true; }

bool BulletScene::IsSleeping(const Rigidbody& body) const { return !_objects[body._link.slot].object->isActive(); }

void BulletScene::WakeUp(Rigidbody& body) { _objects[body._link.slot].object->activate(true); }

void BulletScene::AddJoint(HingeJoint& joint) {
    auto it = std::find_if(_joints.begin(), _joints.end(), [](const JointRecord& r) { return r.joint == nullptr; });
    if (it == _joints.end()) it = _joints.insert(_joints.end(), JointRecord{});
    it->joint = &joint;
    joint._link.scene = this;
    joint._link.slot = static_cast<int>(it - _joints.begin());
    _jointsDirty = true;
}

void BulletScene::RemoveJoint(HingeJoint& joint) {
    JointRecord& record = _joints[joint._link.slot];
    if (record.constraint) _world->removeConstraint(record.constraint.get());
    record = JointRecord{};
    joint._link.Reset();
}

// [SECTION] placement

int BulletScene::NewObject(Rigidbody* body) {
    int object;
    if (_freeObjects.empty()) {
        object = static_cast<int>(_objects.size());
        _objects.emplace_back();
        if (!_spareLeaves.empty()) {
            _objects.back().leaves = std::move(_spareLeaves.back());
            _spareLeaves.pop_back();
        }
    } else {
        object = _freeObjects.back();
        _freeObjects.pop_back();
    }
    ObjectRecord& record = _objects[object];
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
        btRigidBody::btRigidBodyConstructionInfo info(body->Mass(), nullptr, &_emptyShape);
        btRigidBody* rigid = kept != nullptr ? btRigidBody::upcast(kept.get()) : nullptr;
        if (rigid != nullptr) {
            rigid->~btRigidBody();
            new (rigid) btRigidBody(info);
            record.object = std::move(kept);
        } else {
            record.object = std::make_unique<btRigidBody>(info);
            rigid = btRigidBody::upcast(record.object.get());
        }
        rigid->setFlags(0);  // no gyroscopic term: a spin about a free axis stays as set
        rigid->setDamping(0.0f, 0.0f);
    } else {
        if (kept != nullptr && btRigidBody::upcast(kept.get()) == nullptr) {
            btCollisionObject* reused = kept.get();
            reused->~btCollisionObject();
            new (reused) btCollisionObject();
            record.object = std::move(kept);
        } else {
            record.object = std::make_unique<btCollisionObject>();
        }
        record.object->setActivationState(ISLAND_SLEEPING);
    }
    record.object->setUserPointer(this);
    record.object->setUserIndex(object);
    return object;
}

void BulletScene::FreeObject(int object) {
    ++_rebuilds;
    ObjectRecord& record = _objects[object];
    if (record.inWorld) _world->removeCollisionObject(record.object.get());
    // Kept for the next NewObject here (the compound is not: it may point at freed shapes).
    std::unique_ptr<btCollisionObject> kept = std::move(record.object);
    std::vector<int> leaves = std::move(record.leaves);
    record = ObjectRecord{};
    record.object = std::move(kept);
    record.leaves = std::move(leaves);
    _freeObjects.push_back(object);
}

void BulletScene::Detach(int slot) {
    ColliderRecord& collider = _colliders[slot];
    const int owner = collider.owner;
    collider.owner = -1;
    if (owner < 0) return;
    ObjectRecord& record = _objects[owner];
    if (record.body == nullptr) {
        FreeObject(owner);
        return;
    }
    record.leaves.erase(std::remove(record.leaves.begin(), record.leaves.end(), slot), record.leaves.end());
    // At once: the compound must not keep the shape that is about to go.
    RebuildObject(owner);
}

int BulletScene::OwnerSlotFor(const Collider& collider) {
    for (const GameObject* object = &collider.GetGameObject(); object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->_link.Linked()) return body->_link.slot;
        }
    }
    return -1;
}

void BulletScene::PlaceColliders() {
    if (!_placementDirty) return;
    _placementDirty = false;
    for (int slot = 0; slot < static_cast<int>(_colliders.size()); ++slot) {
        ColliderRecord& record = _colliders[slot];
        if (record.collider == nullptr) continue;
        const int wanted = OwnerSlotFor(*record.collider);
        const int current = record.owner;
        const bool placed = current >= 0 && (wanted >= 0 ? current == wanted : _objects[current].body == nullptr);
        if (placed) continue;
        Detach(slot);
        const int owner = wanted >= 0 ? wanted : NewObject(nullptr);
        _objects[owner].leaves.push_back(slot);
        _objects[owner].dirty = true;
        record.owner = owner;
    }
}

void BulletScene::RebuildObject(int object) {
    ++_rebuilds;
    ObjectRecord& record = _objects[object];
    record.dirty = false;
    record.layerBits = 0;
    record.maskBits = 0;
    record.hasTrigger = false;
    record.hasSolid = false;
    for (int leaf : record.leaves) {
        ColliderRecord& collider = _colliders[leaf];
        if (collider.dirty || !collider.shape) {
            collider.dirty = false;
            collider.desc = collider.collider->Shape();
            collider.trigger = collider.collider->IsTrigger();
            ShapeFactory::Remake(collider.shape, collider.desc);
            collider.shape->setUserPointer(this);
            collider.shape->setUserIndex(leaf);
        }
        collider.layer = collider.collider->GetGameObject().Layer();
        record.layerBits |= 1u << collider.layer;
        record.maskBits |= _layers.Row(collider.layer);
        (collider.trigger ? record.hasTrigger : record.hasSolid) = true;
    }
    if (record.body) {
        RebuildBody(record, Pose::Of(record.body->GetTransform()));
    } else {
        RebuildStatic(record);
    }
    int flags = record.object->getCollisionFlags();
    flags = record.hasSolid ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record.object->setCollisionFlags(flags);
    record.free = record.body != nullptr && record.maskBits == 0 && !HasJoint(*record.body);
    if (record.free) {
        if (record.inWorld) _world->removeCollisionObject(record.object.get());
        record.inWorld = false;
    } else if (!record.inWorld) {
        if (auto* rigid = btRigidBody::upcast(record.object.get())) {
            _world->addRigidBody(rigid);
        } else {
            _world->addCollisionObject(record.object.get());
        }
        record.inWorld = true;
    } else {
        // New filter bits: pairs are found again (and stale contact points dropped) this step.
        _world->refreshBroadphaseProxy(record.object.get());
    }
    if (record.body) {
        record.object->activate(true);
    } else {
        record.movedStatic = true;
    }
}

void BulletScene::RebuildBody(ObjectRecord& record, const Pose& bodyPose) {
    if (btCompoundShape* compound = record.compound.get()) {
        while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    // One collider at the body's origin needs no compound around it; the compound is made
    // the first time one is needed.
    record.direct = record.leaves.size() == 1 &&
                    &_colliders[record.leaves.front()].collider->GetTransform() == &record.body->GetTransform() &&
                    _colliders[record.leaves.front()].collider->Center() == glm::vec3(0.0f);
    if (!record.direct && !record.leaves.empty() && !record.compound) record.compound = std::make_unique<btCompoundShape>();
    for (int leaf : record.leaves) {
        ColliderRecord& collider = _colliders[leaf];
        const Pose pose = Pose::Of(collider.collider->GetTransform());
        const glm::quat inverse = glm::inverse(bodyPose.rotation);
        collider.placedPosition = inverse * (pose.position + pose.rotation * (pose.scale * collider.collider->Center()) - bodyPose.position);
        collider.placedRotation = inverse * pose.rotation;
        collider.placedScale = pose.scale;
        collider.placedMoves = LatestLocalMove(collider.collider->GetTransform(), record.body->GetTransform());
        ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
        if (!record.direct) record.compound->addChildShape(ToBullet(collider.placedPosition, collider.placedRotation), collider.shape.get());
    }
    btCollisionShape* shape = record.compound.get();
    if (record.leaves.empty()) shape = &_emptyShape;
    if (record.direct) shape = _colliders[record.leaves.front()].shape.get();
    btRigidBody::upcast(record.object.get())->setCollisionShape(shape);
    record.settingsDirty = true;
}

void BulletScene::RebuildStatic(ObjectRecord& record) {
    ColliderRecord& collider = _colliders[record.leaves.front()];
    const Pose pose = Pose::Of(collider.collider->GetTransform());
    collider.placedPosition = pose.position;
    collider.placedRotation = pose.rotation;
    collider.placedScale = pose.scale;
    collider.placedMoves = collider.collider->GetTransform().MoveCount();
    ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
    record.object->setCollisionShape(collider.shape.get());
    const glm::vec3 centre = pose.position + pose.rotation * (pose.scale * collider.collider->Center());
    record.object->setWorldTransform(ToBullet(centre, pose.rotation));
}

void BulletScene::ApplyBodySettings(ObjectRecord& record) {
    record.settingsDirty = false;
    Rigidbody& body = *record.body;
    auto* rigid = btRigidBody::upcast(record.object.get());
    const bool kinematic = body.IsKinematic();
    const bool switching = kinematic != record.kinematic || (!record.inWorld && !record.free);
    if (switching && record.inWorld) _world->removeRigidBody(rigid);

    // Mass properties from the box around the solid colliders, like a solid block.
    float inner = 0.0f;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (std::size_t i = 0; i < record.leaves.size(); ++i) {
        const ColliderRecord& collider = _colliders[record.leaves[i]];
        if (collider.trigger) continue;
        btVector3 childLow, childHigh;
        collider.shape->getAabb(LocalPlacement(record, static_cast<int>(i)), childLow, childHigh);
        low.setMin(childLow);
        high.setMax(childHigh);
        const float r = ShapeFactory::InnerRadius(collider.desc, collider.placedScale);
        inner = inner == 0.0f ? r : std::min(inner, r);
    }
    btVector3 inertia(kFallbackInertia, kFallbackInertia, kFallbackInertia);
    inertia *= body.Mass();
    if (record.hasSolid) {
        const btVector3 e = high - low;
        inertia = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
                  (body.Mass() / 12.0f);
    }
    int flags = rigid->getCollisionFlags();
    if (kinematic) {
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(body.Mass(), inertia);
        if (switching) rigid->forceActivationState(ACTIVE_TAG);
    }
    rigid->updateInertiaTensor();
    const RigidbodyConstraints locks = body.Constraints();
    rigid->setLinearFactor(btVector3(Has(locks, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     Has(locks, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     Has(locks, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    rigid->setAngularFactor(btVector3(Has(locks, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                      Has(locks, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                      Has(locks, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    const bool continuous = !kinematic && body.DetectionMode() == CollisionDetectionMode::ContinuousDynamic;
    record.sweepRadius = continuous ? inner : 0.0f;
    record.kinematic = kinematic;
    if (switching && !record.free) {
        _world->addRigidBody(rigid);
        record.inWorld = true;
        _jointsDirty = true;
    }
    rigid->activate(true);
}

void BulletScene::SortBodies() {
    if (!_bodiesDirty) return;
    _bodiesDirty = false;
    _bodies.clear();
    for (int i = 0; i < static_cast<int>(_objects.size()); ++i) {
        if (_objects[i].live && _objects[i].body) _bodies.push_back(i);
    }
    std::sort(_bodies.begin(), _bodies.end(), [&](int a, int b) { return _objects[a].depth < _objects[b].depth; });
}

std::vector<const btCollisionObject*> BulletScene::FreeBodies() const {
    std::vector<const btCollisionObject*> bodies;
    for (const ObjectRecord& record : _objects) {
        if (record.live && record.free) bodies.push_back(record.object.get());
    }
    return bodies;
}

bool BulletScene::HasJoint(const Rigidbody& body) const {
    for (const JointRecord& record : _joints) {
        if (record.joint == nullptr) continue;
        if (record.joint->ConnectedBody() == &body || record.joint->GetGameObject().GetComponent<Rigidbody>() == &body) return true;
    }
    return false;
}

void BulletScene::DropJointsOf(int object) {
    for (JointRecord& joint : _joints) {
        if (!joint.constraint || (joint.bodyA != object && joint.bodyB != object)) continue;
        _world->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
        _jointsDirty = true;
    }
}

void BulletScene::BuildJoints() {
    if (!_jointsDirty) return;
    _jointsDirty = false;
    for (JointRecord& record : _joints) {
        if (record.joint == nullptr || record.constraint) continue;
        HingeJoint& joint = *record.joint;
        Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
        Rigidbody* connected = joint.ConnectedBody();
        if (own == nullptr || !own->_link.Linked() || (connected != nullptr && !connected->_link.Linked())) continue;
        // A body held by a joint must be in Bullet's world: rebuilt first, joined next step.
        const bool ownFree = _objects[own->_link.slot].free;
        const bool connectedFree = connected != nullptr && _objects[connected->_link.slot].free;
        if (ownFree || connectedFree) {
            if (ownFree) _objects[own->_link.slot].dirty = true;
            if (connectedFree) _objects[connected->_link.slot].dirty = true;
            _jointsDirty = true;
            continue;
        }
        auto* rigidA = btRigidBody::upcast(_objects[own->_link.slot].object.get());
        const glm::vec3 axis = glm::normalize(joint.Axis());
        const glm::quat turn = glm::rotation(glm::vec3(1.0f, 0.0f, 0.0f), axis);
        const btTransform frameA = ToBullet(joint.Anchor(), turn);
        if (connected) {
            auto* rigidB = btRigidBody::upcast(_objects[connected->_link.slot].object.get());
            const btTransform frameB = rigidB->getWorldTransform().inverse() * rigidA->getWorldTransform() * frameA;
            record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*rigidA, *rigidB, frameA, frameB);
            record.bodyB = connected->_link.slot;
        } else {
            // As Bullet's one-body constructor places it: the world frame where the anchor is now.
            const btTransform frameInWorld = rigidA->getCenterOfMassTransform() * frameA;
            record.constraint =
                std::make_unique<btGeneric6DofSpring2Constraint>(_fixedBody, *rigidA, frameInWorld, frameA);
            record.bodyB = -1;
        }
        record.bodyA = own->_link.slot;
        btGeneric6DofSpring2Constraint& c = *record.constraint;
        c.setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
        c.setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
        // A lower limit above the upper one leaves the hinge axis free.
        const float low = joint.UseLimits() ? glm::radians(joint.Limits().min) : 1.0f;
        const float high = joint.UseLimits() ? glm::radians(joint.Limits().max) : -1.0f;
        c.setAngularLowerLimit(btVector3(low, 0.0f, 0.0f));
        c.setAngularUpperLimit(btVector3(high, 0.0f, 0.0f));
        if (joint.UseSpring()) c.enableMotor(kHingeAxis, true);
        record.useSpring = joint.UseSpring();
        record.spring = joint.Spring().spring;
        record.damper = joint.Spring().damper;
        record.target = glm::radians(joint.Spring().targetPosition);
        _world->addConstraint(&c, true);
    }
}

void BulletScene::ApplySprings(float dt) {
    for (JointRecord& record : _joints) {
        if (!record.constraint || !record.useSpring) continue;
        btGeneric6DofSpring2Constraint& c = *record.constraint;
        c.calculateTransforms();
        // The spring as a motor the solver drives with all other constraints: it pushes with at
        // most spring * angle, toward the speed an implicit spring-damper would reach.
        const btScalar angle = c.getAngle(0) - record.target;
        const btScalar speed = -record.spring * angle / (record.damper + dt * record.spring);
        c.setTargetVelocity(kHingeAxis, speed);
        // A board at rest may sleep; a hit or a release wakes it.
        c.setMaxMotorForce(kHingeAxis, btFabs(record.spring * angle) + record.damper * btFabs(speed));
    }
}

// [SECTION] step

void BulletScene::Step(float dt) {
    PlaceColliders();
    PollColliders();
    for (int object = 0; object < static_cast<int>(_objects.size()); ++object) {
        if (_objects[object].live && _objects[object].dirty) RebuildObject(object);
    }
    SortBodies();
    SyncBodiesIn(dt);
    BuildJoints();
    ApplySprings(dt);

    for (int object : _bodies) {
        ObjectRecord& record = _objects[object];
        record.stepStart = record.object->getWorldTransform().getOrigin();
        record.stepStartVelocity = btRigidBody::upcast(record.object.get())->getLinearVelocity();
    }
    _world->stepSimulation(dt, 0);
    MoveFreeBodies(dt);
    for (int object : _bodies) {
        if (_objects[object].sweepRadius > 0.0f && !_objects[object].free) SweepBack(object);
    }

    for (ObjectRecord& record : _objects) {
        if (!record.movedStatic) continue;
        record.movedStatic = false;
        record.object->setActivationState(ISLAND_SLEEPING);
    }
    SyncBodiesOut();
    CollectContacts();
    QueueEvents();
    DeliverEvents();
}

void BulletScene::PollColliders() {
    // By object: the collider slots outnumber the live colliders many times over once the
    // stages have registered and left.
    for (ObjectRecord& owner : _objects) {
        if (!owner.live || owner.dirty) continue;
        for (int leaf : owner.leaves) {
            if (_colliders[leaf].dirty) owner.dirty = true;
        }
        if (owner.dirty || owner.body != nullptr || owner.leaves.empty()) continue;  // bodies place their parts
        const ColliderRecord& collider = _colliders[owner.leaves.front()];
        const Transform& transform = collider.collider->GetTransform();
        if (transform.MoveCount() == collider.placedMoves) continue;
        const Pose pose = Pose::Of(transform);
        if (pose.position == collider.placedPosition && pose.rotation == collider.placedRotation && pose.scale == collider.placedScale) continue;
        RebuildStatic(owner);
        _world->updateSingleAabb(owner.object.get());
        owner.object->setActivationState(ACTIVE_TAG);
        owner.movedStatic = true;
    }
}

void BulletScene::SyncBodiesIn(float dt) {
    for (int object : _bodies) {
        ObjectRecord& record = _objects[object];
        Rigidbody& body = *record.body;
        auto* rigid = btRigidBody::upcast(record.object.get());
        const Pose pose = Pose::Of(body.GetTransform());
        if (record.settingsDirty) {
            // The mass box reads every part where it stands, those that meet nothing too.
            if (!record.free) UpdateLeafPoses(record, pose, true);
            ApplyBodySettings(record);
        }
        // Nothing meets a free body: its shapes are placed afresh when it joins the world.
        const bool moved = record.free ? pose.position != record.lastPose.position || pose.rotation != record.lastPose.rotation
                                       : !(pose == record.lastPose);
        if (!record.free) UpdateLeafPoses(record, pose);
        if (record.kinematic) {
            // Bullet derives the kinematic velocity from this move over the step.
            rigid->setWorldTransform(ToBullet(pose.position, pose.rotation));
            record.lastPose = pose;
        } else if (moved) {
            const btTransform placed = ToBullet(pose.position, pose.rotation);
            rigid->setWorldTransform(placed);
            rigid->setInterpolationWorldTransform(placed);
            rigid->activate(true);
            if (record.inWorld) _world->updateSingleAabb(rigid);
            record.lastPose = pose;
        }
        ApplyForces(record, body, dt);
    }
}

void BulletScene::UpdateLeafPoses(ObjectRecord& record, const Pose& bodyPose, bool everyPart) {
    if (record.direct) {
        ColliderRecord& collider = _colliders[record.leaves.front()];
        if (bodyPose.scale == collider.placedScale) return;
        collider.placedScale = bodyPose.scale;
        ShapeFactory::Scale(*collider.shape, collider.desc.kind, bodyPose.scale);
        record.object->activate(true);
        return;
    }
    bool moved = false;
    const glm::quat inverse = glm::inverse(bodyPose.rotation);
    const bool bodyScaled = !(bodyPose.scale == record.lastPose.scale);
    for (std::size_t i = 0; i < record.leaves.size(); ++i) {
        ColliderRecord& collider = _colliders[record.leaves[i]];
        // A part that can meet nothing needs no placing (nor wakes its body): a change of
        // layer rebuilds the body with every part where it stands.
        if (!everyPart && _layers.Row(collider.layer) == 0) continue;
        const Transform& transform = collider.collider->GetTransform();
        const std::uint64_t latest = LatestLocalMove(transform, record.body->GetTransform());
        if (!bodyScaled && latest <= collider.placedMoves && !everyPart) continue;
        collider.placedMoves = latest;
        const Pose pose = &transform == &record.body->GetTransform() ? bodyPose : Pose::Of(transform);
        const glm::vec3 position = inverse * (pose.position + pose.rotation * (pose.scale * collider.collider->Center()) - bodyPose.position);
        const glm::quat rotation = inverse * pose.rotation;
        if (glm::all(glm::lessThan(glm::abs(position - collider.placedPosition), glm::vec3(1e-5f))) &&
            glm::all(glm::lessThan(glm::abs(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w) -
                                            glm::vec4(collider.placedRotation.x, collider.placedRotation.y,
                                                      collider.placedRotation.z, collider.placedRotation.w)),
                                   glm::vec4(1e-6f))) &&
            pose.scale == collider.placedScale) {
            continue;
        }
        collider.placedPosition = position;
        collider.placedRotation = rotation;
        if (!(pose.scale == collider.placedScale)) {
            collider.placedScale = pose.scale;
            ShapeFactory::Scale(*collider.shape, collider.desc.kind, pose.scale);
        }
        record.compound->updateChildTransform(static_cast<int>(i), ToBullet(position, rotation), false);
        moved = true;
    }
    if (!moved) return;
    record.compound->recalculateLocalAabb();
    record.object->activate(true);
}

void BulletScene::ApplyForces(ObjectRecord& record, Rigidbody& body, float dt) {
    auto* rigid = btRigidBody::upcast(record.object.get());
    const bool pending = body._velocitySet || body._angularVelocitySet || body._acceleration != glm::vec3(0.0f) ||
                         body._velocityChange != glm::vec3(0.0f) || body._torque != glm::vec3(0.0f) ||
                         body._angularImpulse != glm::vec3(0.0f) || body._angularAcceleration != glm::vec3(0.0f) ||
                         body._angularVelocityChange != glm::vec3(0.0f);
    // Nothing asked and nothing turning: drag and locks leave the velocities as they are.
    if (!pending && rigid->getAngularVelocity().isZero() && rigid->getLinearFactor() == btVector3(1.0f, 1.0f, 1.0f)) return;
    if (!record.kinematic && (pending || rigid->isActive())) {
        const glm::vec3 linearFactor = ToGlm(rigid->getLinearFactor());
        const glm::vec3 angularFactor = ToGlm(rigid->getAngularFactor());
        glm::vec3 v = body._velocitySet ? body._velocity : ToGlm(rigid->getLinearVelocity());
        v += body._acceleration * dt + body._velocityChange;
        glm::vec3 w = body._angularVelocitySet ? body._angularVelocity : ToGlm(rigid->getAngularVelocity());
        if (record.free && (body._torque != glm::vec3(0.0f) || body._angularImpulse != glm::vec3(0.0f))) rigid->updateInertiaTensor();
        const btVector3 locked = rigid->getInvInertiaTensorWorld() * ToBullet(body._torque * dt + body._angularImpulse);
        w += ToGlm(locked) * angularFactor + body._angularAcceleration * dt + body._angularVelocityChange;
        w /= 1.0f + body._angularDrag * dt;
        const float speed = glm::length(w);
        if (speed > body._maxAngularVelocity) w *= body._maxAngularVelocity / speed;
        rigid->setLinearVelocity(ToBullet(v * linearFactor));
        rigid->setAngularVelocity(ToBullet(w));
        if (pending) rigid->activate(true);
    }
    body._velocitySet = false;
    body._angularVelocitySet = false;
    body._acceleration = body._velocityChange = glm::vec3(0.0f);
    body._torque = body._angularImpulse = body._angularAcceleration = body._angularVelocityChange = glm::vec3(0.0f);
}

// The step Bullet gives a body that meets nothing: gravity, the move, and the sleep of a body
// that has stayed still.
void BulletScene::MoveFreeBodies(float dt) {
    const btVector3 gravity = _world->getGravity();
    for (int object : _bodies) {
        ObjectRecord& record = _objects[object];
        if (!record.free || record.kinematic) continue;
        auto* rigid = btRigidBody::upcast(record.object.get());
        if (!rigid->isActive()) continue;
        const btVector3 velocity = rigid->getLinearVelocity() + gravity * rigid->getLinearFactor() * dt;
        rigid->setLinearVelocity(velocity);
        btTransform moved = rigid->getWorldTransform();
        if (rigid->getAngularVelocity().isZero()) {
            moved.getOrigin() += velocity * dt;
        } else {
            btTransformUtil::integrateTransform(rigid->getWorldTransform(), velocity, rigid->getAngularVelocity(), dt, moved);
        }
        // The world inertia is brought up to date only when a torque needs it (ApplyForces).
        rigid->setWorldTransform(moved);
        rigid->setInterpolationWorldTransform(moved);
        rigid->updateDeactivation(dt);
        if (rigid->wantsSleeping()) {
            rigid->setActivationState(ISLAND_SLEEPING);
            rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        } else if (rigid->getActivationState() != DISABLE_DEACTIVATION) {
            rigid->setActivationState(ACTIVE_TAG);
        }
    }
}

void BulletScene::SyncBodiesOut() {
    for (int object : _bodies) {
        ObjectRecord& record = _objects[object];
        Rigidbody& body = *record.body;
        auto* rigid = btRigidBody::upcast(record.object.get());
        body._velocity = ToGlm(rigid->getLinearVelocity());
        body._angularVelocity = ToGlm(rigid->getAngularVelocity());
        if (record.kinematic || !rigid->isActive()) continue;
        const btTransform& placed = rigid->getWorldTransform();
        Transform& transform = body.GetTransform();
        // A body that did not turn, under a parent that did not turn either, keeps its rotation:
        // no quaternion to take from the basis.
        if (record.basisWritten && placed.getBasis() == record.writtenBasis && transform.Rotation() == record.writtenRotation) {
            transform.SetPosition(ToGlm(placed.getOrigin()));
        } else {
            transform.SetPositionAndRotation(ToGlm(placed.getOrigin()), ToGlm(placed.getRotation()));
            record.writtenBasis = placed.getBasis();
            record.writtenRotation = transform.Rotation();
            record.basisWritten = true;
        }
        record.lastPose = Pose::Of(transform);
    }
}

namespace {

// The first solid thing a body's sweep meets: not itself, not triggers, not layers it ignores.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const BulletScene& scene, const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _scene(scene), _self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &_self || other->getUserPointer() != &_scene || !other->hasContactResponse()) return false;
        // Bodies joined by a joint do not collide.
        if (!_self.checkCollideWith(other)) return false;
        // Already touching: the contact handles it, as Bullet's own sweep does.
        return _scene.SolidObjectsMeet(_self.getUserIndex(), other->getUserIndex()) &&
               !_scene.ObjectsTouch(_self.getUserIndex(), other->getUserIndex());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving away from what it touches: not a hit.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const BulletScene& _scene;
    const btCollisionObject& _self;
};

}  // namespace

void BulletScene::SweepBack(int object) {
    ObjectRecord& record = _objects[object];
    auto* rigid = btRigidBody::upcast(record.object.get());
    if (!rigid->isActive() || record.kinematic) return;
    btTransform end = rigid->getWorldTransform();
    const btVector3 motion = end.getOrigin() - record.stepStart;
    if (motion.length2() <= record.sweepRadius * record.sweepRadius) return;
    const btTransform from(end.getRotation(), record.stepStart);
    SweepCallback callback(*this, *rigid, from.getOrigin(), end.getOrigin());
    const btSphereShape sphere(record.sweepRadius);
    _world->convexSweepTest(&sphere, from, end, callback);
    if (!callback.hasHit()) return;
    // Stop where the sweep first touches; the next step's contact takes the speed.
    end.setOrigin(record.stepStart + motion * callback.m_closestHitFraction);
    rigid->setWorldTransform(end);
    rigid->setInterpolationWorldTransform(end);
    _world->updateSingleAabb(rigid);
}

bool BulletScene::SolidObjectsMeet(int objectA, int objectB) const {
    for (int a : _objects[objectA].leaves) {
        for (int b : _objects[objectB].leaves) {
            if (SolidLeavesMeet(a, b)) return true;
        }
    }
    return false;
}

bool BulletScene::ObjectsTouch(int objectA, int objectB) const {
    for (int a : _objects[objectA].leaves) {
        for (int b : _objects[objectB].leaves) {
            if (_contacts.Had(PairEntry::Key(a, b))) return true;
        }
    }
    return false;
}

// [SECTION] Bullet callbacks

bool BulletScene::NeedBroadphase(int objectA, int objectB) const {
    const ObjectRecord& a = _objects[objectA];
    const ObjectRecord& b = _objects[objectB];
    if (a.body == nullptr && b.body == nullptr) return false;
    if ((a.layerBits & b.maskBits) == 0) return false;
    return a.IsDynamic() || b.IsDynamic() || a.hasTrigger || b.hasTrigger;
}

bool BulletScene::SolidLeavesMeet(int a, int b) const {
    if (a < 0 || b < 0) return true;
    const ColliderRecord& first = _colliders[a];
    const ColliderRecord& second = _colliders[b];
    if (first.collider == nullptr || second.collider == nullptr || first.trigger || second.trigger) return false;
    if (first.owner < 0 || second.owner < 0 || first.owner == second.owner) return false;
    if (!_objects[first.owner].IsDynamic() && !_objects[second.owner].IsDynamic()) return false;
    return _layers.Collide(first.layer, second.layer);
}

void BulletScene::ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Nothing moved: keep what the last step found.
    if (!objectA->isActive() && !objectB->isActive()) return;
    const ObjectRecord& a = _objects[objectA->getUserIndex()];
    const ObjectRecord& b = _objects[objectB->getUserIndex()];
    bool solid = false;
    for (std::size_t i = 0; i < a.leaves.size(); ++i) {
        const ColliderRecord& first = _colliders[a.leaves[i]];
        for (std::size_t j = 0; j < b.leaves.size(); ++j) {
            const ColliderRecord& second = _colliders[b.leaves[j]];
            if (!_layers.Collide(first.layer, second.layer)) continue;
            if (!first.trigger && !second.trigger) {
                solid = true;
                continue;
            }
            const btTransform placeA = objectA->getWorldTransform() * LocalPlacement(a, static_cast<int>(i));
            const btTransform placeB = objectB->getWorldTransform() * LocalPlacement(b, static_cast<int>(j));
            if (ConvexOverlap(*first.shape, placeA, *second.shape, placeB)) {
                _triggers.Add(PairEntry{PairEntry::Key(a.leaves[i], b.leaves[j])});
            }
        }
    }
    if (solid && (a.IsDynamic() || b.IsDynamic())) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::uint64_t BulletScene::LatestLocalMove(const Transform& part, const Transform& body) {
    std::uint64_t latest = 0;
    for (const Transform* t = &part; t != nullptr && t != &body; t = t->Parent()) latest = std::max(latest, t->LocalMoveStamp());
    return latest;
}

btTransform BulletScene::LocalPlacement(const ObjectRecord& record, int leafIndex) {
    if (!record.compound || record.direct) return btTransform::getIdentity();
    return record.compound->getChildTransform(leafIndex);
}

// [SECTION] events

int BulletScene::LeafAt(const btCollisionObject* object, int childIndex) const {
    const ObjectRecord& record = _objects[object->getUserIndex()];
    if (!record.compound || record.direct) return record.leaves.empty() ? -1 : record.leaves.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(record.leaves.size())) return -1;
    return record.leaves[childIndex];
}

void BulletScene::CollectContacts() {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (SceneOf(body0) != this || SceneOf(body1) != this) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const int leaf0 = LeafAt(body0, point.m_index0);
            const int leaf1 = LeafAt(body1, point.m_index1);
            if (leaf0 < 0 || leaf1 < 0 || !SolidLeavesMeet(leaf0, leaf1)) continue;
            const std::uint64_t key = PairEntry::Key(leaf0, leaf1);
            if (point.getDistance() > kTouchDistance && !_contacts.Had(key)) continue;
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            _contacts.Add(PairEntry{key, ToGlm(point.getPositionWorldOnB()), leaf0 < leaf1 ? normal : -normal});
        }
    }
}

PhysicsEvent BulletScene::MakeEvent(PhysicsEvent::Kind kind, const PairEntry& entry) const {
    PhysicsEvent event;
    event.kind = kind;
    event.key = entry.key;
    event.slotA = entry.Low();
    event.slotB = entry.High();
    event.generationA = _colliders[event.slotA].generation;
    event.generationB = _colliders[event.slotB].generation;
    event.colliderA = _colliders[event.slotA].collider;
    event.colliderB = _colliders[event.slotB].collider;
    event.bodyA = BodyOfSlot(event.slotA);
    event.bodyB = BodyOfSlot(event.slotB);
    event.point = entry.point;
    event.normal = entry.normal;
    // Velocities from before the step, as the bodies met.
    const int ownerA = _colliders[event.slotA].owner;
    const int ownerB = _colliders[event.slotB].owner;
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    const btVector3 velocityA = ownerA >= 0 && _objects[ownerA].body ? _objects[ownerA].stepStartVelocity : zero;
    const btVector3 velocityB = ownerB >= 0 && _objects[ownerB].body ? _objects[ownerB].stepStartVelocity : zero;
    event.relativeVelocity = ToGlm(velocityA - velocityB);
    return event;
}

void BulletScene::QueueEvents() {
    // Pairs that were not tested because neither side moved still touch.
    _triggers.CarryOver([&](const PairEntry& entry) {
        const ColliderRecord& a = _colliders[entry.Low()];
        const ColliderRecord& b = _colliders[entry.High()];
        if (a.owner < 0 || b.owner < 0) return false;
        return !_objects[a.owner].object->isActive() && !_objects[b.owner].object->isActive();
    });
    _events.clear();
    _triggers.Finish([&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Enter, e)); },
                     [&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Exit, e)); });
    _contacts.Finish([&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Contact, e)); },
                     [](const PairEntry&) {});
}

bool BulletScene::Current(const PhysicsEvent& event) const {
    const ColliderRecord& a = _colliders[event.slotA];
    const ColliderRecord& b = _colliders[event.slotB];
    return a.collider == event.colliderA && a.generation == event.generationA && b.collider == event.colliderB &&
           b.generation == event.generationB;
}

void BulletScene::SendExit(const PhysicsEvent& event) {
    // An enter still waiting for delivery is withdrawn instead.
    for (std::size_t i = _delivering + 1; i < _events.size(); ++i) {
        if (_events[i].kind == PhysicsEvent::Kind::Enter && _events[i].key == event.key) {
            _events[i].kind = PhysicsEvent::Kind::Cancelled;
            return;
        }
    }
    DeliverToSide(*event.colliderA, event.bodyA, *event.colliderB, PhysicsEvent::Kind::Exit, nullptr);
    DeliverToSide(*event.colliderB, event.bodyB, *event.colliderA, PhysicsEvent::Kind::Exit, nullptr);
}

void BulletScene::DeliverEvents() {
    for (_delivering = 0; _delivering < _events.size(); ++_delivering) {
        const PhysicsEvent event = _events[_delivering];
        switch (event.kind) {
            case PhysicsEvent::Kind::Cancelled: break;
            case PhysicsEvent::Kind::Exit:
                // Colliders stay allocated until the end of the frame, even when just dropped.
                DeliverToSide(*event.colliderA, event.bodyA, *event.colliderB, event.kind, nullptr);
                DeliverToSide(*event.colliderB, event.bodyB, *event.colliderA, event.kind, nullptr);
                break;
            case PhysicsEvent::Kind::Enter:
                if (Current(event)) DeliverToSide(*event.colliderA, event.bodyA, *event.colliderB, event.kind, nullptr);
                if (Current(event)) DeliverToSide(*event.colliderB, event.bodyB, *event.colliderA, event.kind, nullptr);
                break;
            case PhysicsEvent::Kind::Contact: {
                const Collision seenByA{event.colliderB, event.colliderA, event.bodyB, event.point, event.normal, event.relativeVelocity};
                const Collision seenByB{event.colliderA, event.colliderB, event.bodyA, event.point, -event.normal, -event.relativeVelocity};
                if (Current(event)) DeliverToSide(*event.colliderA, event.bodyA, *event.colliderB, event.kind, &seenByA);
                if (Current(event)) DeliverToSide(*event.colliderB, event.bodyB, *event.colliderA, event.kind, &seenByB);
                break;
            }
        }
    }
    _delivering = _events.size();
}

}  // namespace plunge
