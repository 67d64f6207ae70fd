/*
 * Runs a Bullet world for the engine's physics components. Registrations go to the parts that
 * share _records or just set a flag there, and Step works them into the Bullet objects, simulates
 * and delivers the events. While Bullet steps, control comes back here: LayerFilter decides which
 * objects pair up, NearCallback hands a pair to ProcessPair, and ChildShapesMeet rules on compound
 * children. These callbacks find the scene through the user pointer, and the record slot through
 * the user index, that objects and shapes carry.
 */
#include "engine/physics/bullet/BulletScene.h"

#include "engine/physics/BackendAccess.h"
#include "engine/physics/bullet/BulletArena.h"
#include "engine/physics/bullet/BulletMath.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <mutex>

namespace plunge {

namespace {

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// Room made up front, so that the bodies of an attempt (a splash's cubes waking) take no
// memory from the system: a stage and its props stay well within it.
constexpr std::size_t kReservedSlots = 256;
constexpr std::size_t kLeavesPerSpareObject = 4;

// The user pointer is a void*, so the cast holds only for objects whose pointer was stored as a
// BulletScene*.
BulletScene* SceneOf(const btCollisionObject* object) { return static_cast<BulletScene*>(object->getUserPointer()); }

class LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        BulletScene* scene = SceneOf(a);
        // An object without a scene pairs with nothing; a null on b's side fails the second test.
        if (scene == nullptr || scene != SceneOf(b)) return false;
        return scene->NeedBroadphase(a->getUserIndex(), b->getUserIndex());
    }
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    // Needs no null check: LayerFilter has already refused pairs without a scene.
    SceneOf(a)->ProcessPair(pair, dispatcher, info);
}

// Bullet asks per compound child; the shapes carry their scene and collider slot.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    auto* scene = static_cast<BulletScene*>(a->getUserPointer());
    // The filter serves the whole process, so shapes that belong to no scene, or to two different
    // ones, keep Bullet's default and meet.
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

void Reserve(SceneRecords& records) {
    records.colliders.reserve(kReservedSlots);
    records.freeColliders.reserve(kReservedSlots);
    records.objects.reserve(kReservedSlots);
    records.freeObjects.reserve(kReservedSlots);
    records.bodies.reserve(kReservedSlots);
    // Resized, not just reserved: the inner lists must exist before they can hold capacity of
    // their own, 256 lists of 4 slots.
    records.spareLeaves.resize(kReservedSlots);
    for (std::vector<int>& leaves : records.spareLeaves) leaves.reserve(kLeavesPerSpareObject);
}

}  // namespace

std::unique_ptr<PhysicsBackend> MakePhysicsBackend() { return std::make_unique<BulletScene>(); }

// [SECTION] set-up

BulletScene::BulletScene()
    : _configuration((BulletArena::InstallForProcess(), std::make_unique<btDefaultCollisionConfiguration>())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<LayerFilter>()),
      _placement(_records, *_world, _joints),
      _joints(_records, *_world),
      _sync(_records, *_world, _joints),
      _events(_records, *_dispatcher) {
    InstallChildShapeFilter();
    _dispatcher->setNearCallback(NearCallback);
    // Bullet asks the filter when a pair is made, not at each step, so it must be in place before
    // the first object enters the world.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // Statics and sleeping bodies keep their boxes; moved ones are updated by hand.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBullet(kDefaultGravity));
    _records.owner = this;
    Reserve(_records);
}

BulletScene::~BulletScene() = default;

glm::vec3 BulletScene::Gravity() const { return ToGlm(_world->getGravity()); }

void BulletScene::SetGravity(glm::vec3 gravity) { _world->setGravity(ToBullet(gravity)); }

void BulletScene::SetLayerCollision(int a, int b, bool collide) {
    _records.layers.Set(a, b, collide);
    // Pairs made under the old matrix are not filtered again by themselves, hence the mark on
    // every object.
    for (ObjectRecord& record : _records.objects) record.dirty = true;
}

std::vector<const btCollisionObject*> BulletScene::FreeBodies() const {
    std::vector<const btCollisionObject*> bodies;
    // The records keep ownership; callers get borrowed pointers.
    for (const ObjectRecord& record : _records.objects) {
        if (record.live && record.free) bodies.push_back(record.object.get());
    }
    return bodies;
}

// [SECTION] registration

void BulletScene::AddCollider(Collider& collider) { _placement.AddCollider(collider); }

void BulletScene::RemoveCollider(Collider& collider) {
    // Must come first: the exit events are built from the collider's record, which has to be still
    // filled. Listeners may run inside this call.
    _events.Forget(BackendAccess::Link(collider).slot);
    _placement.RemoveCollider(collider);
}

void BulletScene::ColliderChanged(Collider& collider) { _records.colliders[BackendAccess::Link(collider).slot].dirty = true; }

void BulletScene::LayerChanged(const GameObject& object) { _placement.LayerChanged(object); }

Rigidbody* BulletScene::BodyOf(const Collider& collider) const { return _records.BodyOfSlot(BackendAccess::Link(collider).slot); }

void BulletScene::AddBody(Rigidbody& body) {
    _placement.AddBody(body);
    _joints.MarkDirty();
}

void BulletScene::RemoveBody(Rigidbody& body) {
    // Bullet constraints refer to their bodies, so the joints go before the body does.
    _joints.DropJointsOf(BackendAccess::Link(body).slot);
    _placement.RemoveBody(body);
}

void BulletScene::BodyChanged(Rigidbody& body) { _records.objects[BackendAccess::Link(body).slot].settingsDirty = true; }

bool BulletScene::IsSleeping(const Rigidbody& body) const {
    // A body that merely wants to deactivate still counts as awake; Bullet calls it inactive once
    // its island sleeps or its simulation is disabled.
    return !_records.objects[BackendAccess::Link(body).slot].object->isActive();
}

// The true forces activation even on static and kinematic objects, which Bullet would otherwise
// skip.
void BulletScene::WakeUp(Rigidbody& body) { _records.objects[BackendAccess::Link(body).slot].object->activate(true); }

void BulletScene::Sleep(Rigidbody& body) {
    auto* rigid = btRigidBody::upcast(_records.objects[BackendAccess::Link(body).slot].object.get());
    // A kinematic body follows its transform and never sleeps.
    if (rigid == nullptr || rigid->isStaticOrKinematicObject()) return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Bullet keeps an island asleep while none of its bodies is active; a contact or a move wakes it.
    rigid->setActivationState(ISLAND_SLEEPING);
    // Keeps the component in step with the Bullet body at once, without waiting for the next
    // SyncOut.
    BackendAccess::SetSimulatedVelocities(body, glm::vec3(0.0f), glm::vec3(0.0f));
}

void BulletScene::AddJoint(HingeJoint& joint) { _joints.Add(joint); }

void BulletScene::RemoveJoint(HingeJoint& joint) { _joints.Remove(joint); }

// [SECTION] step

void BulletScene::Step(float dt) {
    // Comes first because a new collider has no owning object until it is placed, and the later
    // stages work on those objects.
    _placement.Update();
    _sync.SyncIn(dt);
    _joints.Build();
    _joints.ApplySprings(dt);
    // Taken after forces and springs and before the solver changes anything: contact events
    // compute their relative velocity from this mark.
    _sync.MarkStepStart();
    // Zero substeps makes Bullet advance once by exactly dt. With its defaults, a dt of 0.02 would
    // advance 1/60 and carry about 0.0033 over to the next call.
    _world->stepSimulation(dt, 0);
    _sync.MoveFreeBodies(dt);
    // CollectContacts has not run yet, so the contact pairs known to _events are still those of
    // earlier steps.
    _sync.SweepFastBodies(_events);
    _placement.SettleMovedStatics();
    // After the free moves and the sweep, so that the poses written out are final, and before
    // delivery, so that listeners see them.
    _sync.SyncOut();
    _events.CollectContacts();
    _events.QueueEvents();
    // Last, since listeners run game code that may add or remove components, which must not happen
    // while Bullet steps.
    _events.DeliverEvents();
}

void BulletScene::ProcessPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* objectA = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Nothing moved: keep what the last step found.
    if (!objectA->isActive() && !objectB->isActive()) return;
    // TestTriggers records overlapping trigger pairs as it goes and returns true only if two solid
    // leaves may meet and a side is dynamic. A trigger against a wall is thus noted without Bullet
    // making contacts; a dynamic object with a solid leaf as well goes on to the narrow phase.
    if (_events.TestTriggers(*objectA, *objectB)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace plunge
