#include "BareBulletWorld.h"

#include "engine/physics/bullet/BulletScene.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace plunge::bench {

// Which pairs of objects may meet, asked of the engine once when copying.
class BareBulletWorld::PairTable final : public btOverlapFilterCallback {
public:
    PairTable(BulletScene& scene, const std::vector<const btCollisionObject*>& sources)
        : _count(static_cast<int>(sources.size())), _meet(sources.size() * sources.size(), false) {
        for (int a = 0; a < _count; ++a) {
            for (int b = 0; b < _count; ++b) {
                _meet[a * _count + b] = scene.NeedBroadphase(sources[a]->getUserIndex(), sources[b]->getUserIndex());
            }
        }
    }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const int a = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex();
        const int b = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex();
        return _meet[a * _count + b];
    }

private:
    int _count;
    std::vector<bool> _meet;
};

BareBulletWorld::BareBulletWorld(BulletScene& scene) {
    const btDiscreteDynamicsWorld& native = scene.Native();
    _world.setGravity(native.getGravity());
    const btCollisionObjectArray& objects = native.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) _sources.push_back(objects[i]);
    _pairs = std::make_unique<PairTable>(scene, _sources);
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(_pairs.get());
    for (int i = 0; i < static_cast<int>(_sources.size()); ++i) CopyObject(*_sources[i], i);
    for (int i = 0; i < native.getNumConstraints(); ++i) CopyJoint(*native.getConstraint(i));
    _poses.resize(_bodies.size());
}

BareBulletWorld::~BareBulletWorld() {
    for (auto& joint : _joints) _world.removeConstraint(joint.get());
    for (auto& object : _objects) _world.removeCollisionObject(object.get());
}

void BareBulletWorld::Step(float dt) {
    _world.stepSimulation(dt, 0);
    for (std::size_t i = 0; i < _bodies.size(); ++i) _poses[i] = _bodies[i]->getWorldTransform();
    _triggerTouches = 0;
    for (int m = 0; m < _dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        if (!manifold->getBody0()->hasContactResponse() || !manifold->getBody1()->hasContactResponse()) ++_triggerTouches;
    }
}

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
                parts->addChildShape(compound.getChildTransform(i), CopyShape(*compound.getChildShape(i)));
            }
            copy = std::move(parts);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE: copy = std::make_unique<btEmptyShape>(); break;
        default: throw std::runtime_error("bare Bullet copy: shape type " + std::to_string(shape.getShapeType()));
    }
    copy->setLocalScaling(shape.getLocalScaling());
    copy->setMargin(shape.getMargin());
    _shapes.push_back(std::move(copy));
    return _shapes.back().get();
}

void BareBulletWorld::CopyObject(const btCollisionObject& source, int index) {
    btCollisionShape* shape = CopyShape(*source.getCollisionShape());
    const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
        const float mass = body->getInvMass() > 0.0f ? 1.0f / body->getInvMass() : 0.0f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, body->getLocalInertia());
        info.m_startWorldTransform = body->getWorldTransform();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_friction = body->getFriction();
        info.m_restitution = body->getRestitution();
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setLinearVelocity(body->getLinearVelocity());
        rigid->setAngularVelocity(body->getAngularVelocity());
        rigid->setLinearFactor(body->getLinearFactor());
        rigid->setAngularFactor(body->getAngularFactor());
        rigid->setCollisionFlags(body->getCollisionFlags());
        rigid->setCcdMotionThreshold(body->getCcdMotionThreshold());
        rigid->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        rigid->setUserIndex(index);
        _world.addRigidBody(rigid.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        rigid->forceActivationState(body->getActivationState());
        if (mass > 0.0f) _bodies.push_back(rigid.get());
        copy = std::move(rigid);
    } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setWorldTransform(source.getWorldTransform());
        copy->setCollisionShape(shape);
        copy->setCollisionFlags(source.getCollisionFlags());
        copy->setUserIndex(index);
        _world.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    }
    _objects.push_back(std::move(copy));
}

void BareBulletWorld::CopyJoint(const btTypedConstraint& source) {
    if (source.getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE) {
        throw std::runtime_error("bare Bullet copy: joint type " + std::to_string(source.getConstraintType()));
    }
    const auto& joint = static_cast<const btGeneric6DofSpring2Constraint&>(source);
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
    auto& from = const_cast<btGeneric6DofSpring2Constraint&>(joint);
    from.getLinearLowerLimit(limit);
    copy->setLinearLowerLimit(limit);
    from.getLinearUpperLimit(limit);
    copy->setLinearUpperLimit(limit);
    from.getAngularLowerLimit(limit);
    copy->setAngularLowerLimit(limit);
    from.getAngularUpperLimit(limit);
    copy->setAngularUpperLimit(limit);
    _world.addConstraint(copy.get(), true);
    _joints.push_back(std::move(copy));
}

}  // namespace plunge::bench
