/*
 * Rebuilds the contents of an engine Bullet scene in a plain Bullet world and steps it there. The
 * constructor copies objects first and joints second, then mirrors the moving state; after that a
 * caller alternates Mirror and Step. Copies, sources and proxy numbers sit in parallel vectors, so
 * one index names the same object in all of them. The copy keeps pointers into the scene, so Stale
 * has to be asked before Mirror, and a stale copy replaced.
 */
#include "BareBulletWorld.h"

#include "engine/physics/bullet/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace plunge::bench {

namespace {

// Marks the shapes of an object that is a trigger only.
constexpr int kTriggerShape = 1;

// Colliders of one body may sit on layers that ignore each other: as in the engine, Bullet asks
// before testing a pair of compound children. Copied shapes carry the engine's scene and leaf.
// A trigger volume is tested against every child, as a game on bare Bullet would find its touches.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    if (a->getUserIndex2() == kTriggerShape || b->getUserIndex2() == kTriggerShape) return true;
    const auto* scene = static_cast<const BulletScene*>(a->getUserPointer());
    // Leaf indices mean something only within one scene, so shapes with no scene, or with
    // different ones, are let through before the indices are compared.
    if (scene == nullptr || scene != b->getUserPointer()) return true;
    return scene->SolidLeavesMeet(a->getUserIndex(), b->getUserIndex());
}

// Goes down into compounds because the pair callback is handed child shapes, which must carry the
// mark themselves. It also writes the zero, so an object that regains contact response loses its
// mark.
void MarkTrigger(btCollisionShape& shape, bool trigger) {
    shape.setUserIndex2(trigger ? kTriggerShape : 0);
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
    auto& compound = static_cast<btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) MarkTrigger(*compound.getChildShape(i), trigger);
}

// Flattens a shape tree depth first into address and type pairs: a compound of two boxes adds six
// entries. The type tells apart a new shape of another kind that was allocated at a freed address.
void AddShapes(const btCollisionShape& shape, std::vector<std::uintptr_t>& layout) {
    layout.push_back(reinterpret_cast<std::uintptr_t>(&shape));
    layout.push_back(static_cast<std::uintptr_t>(shape.getShapeType()));
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) AddShapes(*compound.getChildShape(i), layout);
}

}  // namespace

// Which pairs of objects may meet, asked of the engine as it steps: body parts change layers in flight.
class BareBulletWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene& scene) : _scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // The copies carry the user index of their source, so the engine can be asked directly
        // with no lookup from copy to source.
        const int a = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex();
        const int b = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex();
        return _scene.NeedBroadphase(a, b);
    }

private:
    const BulletScene& _scene;
};

BareBulletWorld::BareBulletWorld(const BulletScene& scene)
    : _scene(scene), _filter(std::make_unique<PairFilter>(scene)) {
    const btDiscreteDynamicsWorld& native = scene.Native();
    _world.setGravity(native.getGravity());
    _world.setForceUpdateAllAabbs(native.getForceUpdateAllAabbs());
    // Set before any object is added, since Bullet consults the filter when it forms a pair. The
    // cache holds a bare pointer; _filter owns the callback.
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _layout = Layout(scene);
    // Objects come before joints: CopyJoint finds the two bodies of a joint by searching the
    // sources recorded here.
    for (const btCollisionObject* source : Sources(scene)) CopyObject(*source);
    for (int i = 0; i < native.getNumConstraints(); ++i) CopyJoint(*native.getConstraint(i));
    // One slot for each body with mass, so Step can write the poses without growing the vector.
    _poses.resize(_bodies.size());
    // Completes the copies, as CopyObject sets no velocities, sleep state or trigger marks.
    Mirror();
}

// The joints and objects are declared after _world and are therefore destroyed before it. Taking
// them out here keeps the world's own destructor from reaching freed objects. Joints go first
// because they refer to the bodies.
BareBulletWorld::~BareBulletWorld() {
    for (auto& joint : _joints) _world.removeConstraint(joint.get());
    for (auto& object : _objects) _world.removeCollisionObject(object.get());
}

// Builds the whole layout again and compares it entry by entry, so a mere change of order counts
// as stale too. The cost grows with the number of objects, shapes and joints.
bool BareBulletWorld::Stale() const { return Layout(_scene) != _layout; }

std::vector<const btCollisionObject*> BareBulletWorld::Sources(const BulletScene& scene) {
    // The engine keeps bodies that touch nothing out of its Bullet world; a game on bare
    // Bullet steps them with the rest.
    std::vector<const btCollisionObject*> sources = scene.FreeBodies();
    // The free bodies stay in front and the world's objects follow in Bullet's order. The
    // constructor and Layout both rely on this one sequence.
    const btCollisionObjectArray& objects = scene.Native().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) sources.push_back(objects[i]);
    return sources;
}

void BareBulletWorld::Mirror() {
    for (int i = 0; i < static_cast<int>(_objects.size()); ++i) MirrorObject(i);
}

void BareBulletWorld::Step(float dt) {
    // These callbacks are globals of Bullet, shared with the engine's own world, so they are
    // swapped only for the length of this step and put back afterwards.
    const btShapePairCallback savedChild = gCompoundChildShapePairCallback;
    const btShapePairCallback savedCompound = gCompoundCompoundChildShapePairCallback;
    gCompoundChildShapePairCallback = ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
    // With zero substeps Bullet takes dt as one step of exactly that length, instead of saving up
    // time and cutting it into fixed steps.
    _world.stepSimulation(dt, 0);
    gCompoundChildShapePairCallback = savedChild;
    gCompoundCompoundChildShapePairCallback = savedCompound;
    for (std::size_t i = 0; i < _bodies.size(); ++i) _poses[i] = _bodies[i]->getWorldTransform();
    _triggerTouches = 0;
    for (int m = 0; m < _dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(m);
        // A manifold can outlive its contact points while the bounding boxes still overlap, so an
        // empty one is no touch. The count below is of manifolds: a trigger pair with four points
        // in one manifold adds one.
        if (manifold->getNumContacts() == 0) continue;
        if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse()) ++_triggerTouches;
    }
}

// Compares origins only, not rotations, and gives 0 when no body qualifies. A copy that stands off
// by (0.003, 0.004, 0) yields 0.005.
float BareBulletWorld::LargestFreeGap() const {
    float largest = 0.0f;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const auto* copy = btRigidBody::upcast(_objects[i].get());
        // Jointed bodies are passed over: the copied joints have no springs, so such bodies may
        // part from their sources even after a single step.
        if (copy == nullptr || copy->isStaticOrKinematicObject() || copy->getNumConstraintRefs() > 0) continue;
        // Asked of the source in the engine's world, not of the copy in this one.
        if (Touching(*_sources[i])) continue;
        const btVector3 gap = copy->getWorldTransform().getOrigin() - _sources[i]->getWorldTransform().getOrigin();
        largest = std::max(largest, gap.length());
    }
    return largest;
}

// Walks all the engine's manifolds for each call. A body kept out of the engine's Bullet world has
// no manifold there and so counts as touching nothing.
bool BareBulletWorld::Touching(const btCollisionObject& source) const {
    const auto& dispatcher = static_cast<const btCollisionDispatcher&>(*_scene.Native().getDispatcher());
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() > 0 && (manifold->getBody0() == &source || manifold->getBody1() == &source)) return true;
    }
    return false;
}

std::vector<std::uintptr_t> BareBulletWorld::Layout(const BulletScene& scene) {
    // The rebuild count leads the list, so a change in it alone makes two layouts differ even if
    // all the addresses match.
    std::vector<std::uintptr_t> layout{static_cast<std::uintptr_t>(scene.Rebuilds())};
    for (const btCollisionObject* object : Sources(scene)) {
        layout.push_back(reinterpret_cast<std::uintptr_t>(object));
        AddShapes(*object->getCollisionShape(), layout);
    }
    const btDiscreteDynamicsWorld& world = scene.Native();
    for (int i = 0; i < world.getNumConstraints(); ++i) layout.push_back(reinterpret_cast<std::uintptr_t>(world.getConstraint(i)));
    return layout;
}

// Builds the shape at its unscaled size, then applies scaling and margin. Each copy is owned by
// _shapes, and the returned pointer stays valid when that vector grows, because only the owning
// pointers move.
btCollisionShape* BareBulletWorld::CopyShape(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> copy;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // Bullet keeps the margin inside the box's extents: hand back the full half size.
            copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin() / box.getLocalScaling());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius() /
                                                   shape.getLocalScaling().x());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 unscaled = capsule.getImplicitShapeDimensions() / capsule.getLocalScaling();
            const int up = capsule.getUpAxis();
            // The dimensions hold half the cylinder's length on the up axis and the radius on the
            // other two. With up = 1 and (0.3, 0.5, 0.3), index (1 + 2) % 3 = 0 gives radius 0.3,
            // and the cylinder is 2 * 0.5 = 1.0 long, caps not included.
            const float radius = unscaled[(up + 2) % 3];
            const float cylinder = 2.0f * unscaled[up];
            if (up == 0) copy = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (up == 2) copy = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            else copy = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            auto parts = std::make_unique<btCompoundShape>();
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // The compound keeps bare pointers to its children; the recursive call has already
                // stored their owners in _shapes.
                parts->addChildShape(compound.getChildTransform(i), CopyShape(*compound.getChildShape(i)));
            }
            copy = std::move(parts);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE: copy = std::make_unique<btEmptyShape>(); break;
        default: throw std::runtime_error("bare Bullet copy: shape type " + std::to_string(shape.getShapeType()));
    }
    // Undoes the divisions above. A sphere built with radius 0.5 at scale 2 reports 1.0; it is
    // copied as 1.0 / 2 = 0.5, and this line makes it report 1.0 again.
    copy->setLocalScaling(shape.getLocalScaling());
    copy->setMargin(shape.getMargin());
    copy->setUserPointer(shape.getUserPointer());
    copy->setUserIndex(shape.getUserIndex());
    _shapes.push_back(std::move(copy));
    return _shapes.back().get();
}

// What stays as built; the state that moves is set by Mirror.
void BareBulletWorld::CopyObject(const btCollisionObject& source) {
    btCollisionShape* shape = CopyShape(*source.getCollisionShape());
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
        // Bullet stores the inverse mass, with zero for a body that forces cannot move. An inverse
        // of 0.25 gives mass 4, and zero stays zero instead of being divided by.
        const float mass = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 0.0f;
        // There is no motion state, so the start transform below is what places the body.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, body->getLocalInertia());
        info.m_startWorldTransform = body->getWorldTransform();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_friction = body->getFriction();
        info.m_restitution = body->getRestitution();
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setFlags(body->getFlags());
        rigid->setLinearFactor(body->getLinearFactor());
        rigid->setAngularFactor(body->getAngularFactor());
        rigid->setCcdMotionThreshold(body->getCcdMotionThreshold());
        rigid->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        // A bare pointer for reading poses in Step; _objects owns the body.
        if (mass > 0.0f) _bodies.push_back(rigid.get());
        copy = std::move(rigid);
    } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setWorldTransform(source.getWorldTransform());
        copy->setCollisionShape(shape);
    }
    copy->setCollisionFlags(source.getCollisionFlags());
    copy->setUserIndex(source.getUserIndex());  // the engine's object, for the pair filter
    // Flags and user index must be in place by now: Bullet reads the flags while adding a body,
    // and the pair filter may be asked about the index as soon as the proxy exists.
    AddToWorld(*copy, source.getBroadphaseHandle());
    // These three vectors must grow together, or an index would no longer pair a copy with its
    // source.
    _sources.push_back(&source);
    _proxyIds.push_back(ProxyId(source));
    _objects.push_back(std::move(copy));
}

// Bullet numbers each new proxy afresh, so a different number shows that the source was taken out
// and added again. A source without a proxy gives -1.
int BareBulletWorld::ProxyId(const btCollisionObject& source) {
    const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
    return proxy != nullptr ? proxy->getUid() : -1;
}

// A body out of the engine's world has no filter bits: the pair filter keeps it apart.
void BareBulletWorld::AddToWorld(btCollisionObject& copy, const btBroadphaseProxy* filter) {
    const int group = filter != nullptr ? filter->m_collisionFilterGroup : int(btBroadphaseProxy::DefaultFilter);
    const int mask = filter != nullptr ? filter->m_collisionFilterMask : int(btBroadphaseProxy::AllFilter);
    // Bullet's step moves only what was added as a rigid body; a plain collision object just takes
    // part in collision detection.
    if (auto* rigid = btRigidBody::upcast(&copy)) {
        _world.addRigidBody(rigid, group, mask);
    } else {
        _world.addCollisionObject(&copy, group, mask);
    }
}

void BareBulletWorld::MirrorObject(int index) {
    const btCollisionObject& source = *_sources[index];
    btCollisionObject& copy = *_objects[index];
    // The shape goes first so that a new scale and a new pose end in the same flag, which costs at
    // most one refresh of the bounding box below.
    bool moved = MirrorShape(*source.getCollisionShape(), *copy.getCollisionShape());
    if (!(copy.getWorldTransform() == source.getWorldTransform())) {
        copy.setWorldTransform(source.getWorldTransform());
        moved = true;
    }
    copy.setInterpolationWorldTransform(source.getInterpolationWorldTransform());
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
        // The cast holds because CopyObject makes a rigid body exactly when the source is one.
        auto& rigid = static_cast<btRigidBody&>(copy);
        MirrorMass(*body, rigid);
        rigid.setLinearVelocity(body->getLinearVelocity());
        rigid.setAngularVelocity(body->getAngularVelocity());
    }
    // Must follow MirrorMass, since setMassProps sets or clears the static flag by itself. The
    // trigger mark on the next line is read from these flags.
    copy.setCollisionFlags(source.getCollisionFlags());
    MarkTrigger(*copy.getCollisionShape(), !copy.hasContactResponse());
    // The forced form is needed because setActivationState refuses to leave the states that
    // disable deactivation or simulation.
    copy.forceActivationState(source.getActivationState());
    copy.setDeactivationTime(source.getDeactivationTime());
    if (ProxyId(source) != _proxyIds[index]) {
        // The engine put the object back into its world (new filter bits, or a body turned
        // kinematic), which drops its pairs: so does the copy.
        _world.removeCollisionObject(&copy);
        AddToWorld(copy, source.getBroadphaseHandle());
        // Remembered so that the next Mirror does not add the object again.
        _proxyIds[index] = ProxyId(source);
    } else if (moved) {
        _world.updateSingleAabb(&copy);
    }
}

void BareBulletWorld::MirrorMass(const btRigidBody& source, btRigidBody& copy) {
    if (copy.getInvMass() == source.getInvMass() && copy.getLocalInertia() == source.getLocalInertia()) return;
    copy.setMassProps(source.getInvMass() > 0.0f ? 1.0f / source.getInvMass() : 0.0f, source.getLocalInertia());
    // The world-space tensor comes from the local inertia and the body's orientation, which is why
    // MirrorObject sets the pose before it calls this.
    copy.updateInertiaTensor();
}

// True when the shape's box changed: a new scale, or a child placed or scaled anew.
bool BareBulletWorld::MirrorShape(const btCollisionShape& source, btCollisionShape& copy) {
    if (source.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        if (copy.getLocalScaling() == source.getLocalScaling()) return false;
        copy.setLocalScaling(source.getLocalScaling());
        return true;
    }
    const auto& from = static_cast<const btCompoundShape&>(source);
    auto& to = static_cast<btCompoundShape&>(copy);
    bool changed = false;
    // Children are matched by index, which needs the same tree on both sides; Stale detects a tree
    // that changed.
    for (int i = 0; i < from.getNumChildShapes(); ++i) {
        const bool scaled = MirrorShape(*from.getChildShape(i), *to.getChildShape(i));
        // A child that was only rescaled still goes on to the update, because its box inside the
        // compound has changed.
        if (!scaled && to.getChildTransform(i) == from.getChildTransform(i)) continue;
        // Passing false puts off the compound's own box, so five moved children cost one
        // recalculation after the loop instead of five.
        to.updateChildTransform(i, from.getChildTransform(i), false);
        changed = true;
    }
    if (changed) to.recalculateLocalAabb();
    return changed;
}

void BareBulletWorld::CopyJoint(const btTypedConstraint& source) {
    // Checked before the downcast below, which is valid for this one type only.
    if (source.getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE) {
        throw std::runtime_error("bare Bullet copy: joint type " + std::to_string(source.getConstraintType()));
    }
    const auto& joint = static_cast<const btGeneric6DofSpring2Constraint&>(source);
    // Searches by address; the position found in _sources is also the position of the copy in
    // _objects. A body that was not copied gives null.
    const auto copyOf = [this](const btRigidBody& body) -> btRigidBody* {
        const auto at = std::find(_sources.begin(), _sources.end(), &body);
        return at == _sources.end() ? nullptr : static_cast<btRigidBody*>(_objects[at - _sources.begin()].get());
    };
    btRigidBody* a = copyOf(joint.getRigidBodyA());
    btRigidBody* b = copyOf(joint.getRigidBodyB());
    // A joint to the world holds Bullet's fixed body on one side.
    std::unique_ptr<btGeneric6DofSpring2Constraint> copy;
    if (a != nullptr && b != nullptr) {
        copy = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, joint.getFrameOffsetA(), joint.getFrameOffsetB());
    } else if (b != nullptr) {
        copy = std::make_unique<btGeneric6DofSpring2Constraint>(*b, joint.getFrameOffsetB());
    } else if (a != nullptr) {
        copy = std::make_unique<btGeneric6DofSpring2Constraint>(*a, joint.getFrameOffsetA());
    } else {
        throw std::runtime_error("bare Bullet copy: a joint between bodies outside the world");
    }
    btVector3 limit;
    // Bullet's limit getters are not const, hence the cast; they only write into the vector passed
    // to them.
    auto& from = const_cast<btGeneric6DofSpring2Constraint&>(joint);
    from.getLinearLowerLimit(limit);
    copy->setLinearLowerLimit(limit);
    from.getLinearUpperLimit(limit);
    copy->setLinearUpperLimit(limit);
    from.getAngularLowerLimit(limit);
    copy->setAngularLowerLimit(limit);
    from.getAngularUpperLimit(limit);
    copy->setAngularUpperLimit(limit);
    // Passing true stops the linked bodies from colliding with each other and registers the joint
    // on both, which is the count LargestFreeGap reads. The world keeps a bare pointer, so _joints
    // must hold the joint until the destructor removes it.
    _world.addConstraint(copy.get(), true);
    _joints.push_back(std::move(copy));
}

}  // namespace plunge::bench
