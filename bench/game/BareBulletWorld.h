#pragma once

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace plunge {
class BulletScene;
}

namespace plunge::bench {

// A copy of the bodies in the engine's Bullet world (shapes, poses, velocities, masses, joint
// frames and limits) on a bare btDiscreteDynamicsWorld, filtering pairs and solid compound
// children as the engine does: what a game written straight on Bullet would step. Its triggers
// are Bullet's: objects without contact response, found touching through their manifolds. The
// joints' springs are left out.
class BareBulletWorld {
public:
    explicit BareBulletWorld(const BulletScene& scene);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // The engine's world now holds other objects, shapes or joints than the copy: build a new one.
    bool Stale() const;
    // Puts every copied object in the state of its source: poses, velocities, sleep, flags,
    // masses, shape placements and scales. Not for a stale copy.
    void Mirror();
    // A step as a game would use it: step, read the poses back, look for trigger touches.
    void Step(float dt);
    // The farthest a flying body of the copy (dynamic, on no joint, touching nothing in the
    // engine's last step) stands from its source, in metres.
    float LargestFreeGap() const;

    int Objects() const { return static_cast<int>(_objects.size()); }
    int Bodies() const { return static_cast<int>(_bodies.size()); }
    int Joints() const { return static_cast<int>(_joints.size()); }
    int TriggerTouches() const { return _triggerTouches; }

private:
    class PairFilter;

    // The objects, shapes and joints of a world, by identity.
    static std::vector<const btCollisionObject*> Sources(const BulletScene& scene);
    static std::vector<std::uintptr_t> Layout(const BulletScene& scene);
    static int ProxyId(const btCollisionObject& source);
    btCollisionShape* CopyShape(const btCollisionShape& shape);
    void CopyObject(const btCollisionObject& source);
    void CopyJoint(const btTypedConstraint& source);
    bool Touching(const btCollisionObject& source) const;
    void MirrorObject(int index);
    static void MirrorMass(const btRigidBody& source, btRigidBody& copy);
    static bool MirrorShape(const btCollisionShape& source, btCollisionShape& copy);
    void AddToWorld(btCollisionObject& copy, const btBroadphaseProxy* filter);

    const BulletScene& _scene;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::unique_ptr<PairFilter> _filter;
    std::vector<std::uintptr_t> _layout;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<const btCollisionObject*> _sources;  // by copy index
    std::vector<int> _proxyIds;                      // the source's broadphase proxy when last mirrored
    std::vector<btRigidBody*> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
    std::vector<btTransform> _poses;
    int _triggerTouches = 0;
};

}  // namespace plunge::bench
