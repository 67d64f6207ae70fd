#pragma once

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace plunge {
class BulletScene;
}

namespace plunge::bench {

// A copy of the bodies in the engine's Bullet world (shapes, poses, velocities, masses, joint
// frames and limits) on a bare btDiscreteDynamicsWorld, with the same pairs allowed by a plain
// table: what a game written straight on Bullet would step. The joints' springs are left out.
class BareBulletWorld {
public:
    explicit BareBulletWorld(BulletScene& scene);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // A step as a game would use it: step, read the poses back, look for trigger touches.
    void Step(float dt);

    int Objects() const { return static_cast<int>(_objects.size()); }
    int Bodies() const { return static_cast<int>(_bodies.size()); }
    int Joints() const { return static_cast<int>(_joints.size()); }
    int TriggerTouches() const { return _triggerTouches; }

private:
    class PairTable;

    btCollisionShape* CopyShape(const btCollisionShape& shape);
    void CopyObject(const btCollisionObject& source, int index);
    void CopyJoint(const btTypedConstraint& source);

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::unique_ptr<PairTable> _pairs;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<const btCollisionObject*> _sources;  // by copy index
    std::vector<btRigidBody*> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
    std::vector<btTransform> _poses;
    int _triggerTouches = 0;
};

}  // namespace plunge::bench
