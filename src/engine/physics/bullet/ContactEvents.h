#pragma once

#include "engine/physics/bullet/PairTracker.h"
#include "engine/physics/bullet/PhysicsEvent.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <cstddef>
#include <vector>

namespace plunge {

struct SceneRecords;

// The trigger and contact pairs of a BulletScene, step to step, and the enter, exit and contact
// events their changes make, delivered to PhysicsListener components after the step.
class ContactEvents {
public:
    ContactEvents(SceneRecords& records, btCollisionDispatcher& dispatcher);

    // During the step, for a pair of objects Bullet found: keeps the trigger pairs that overlap.
    // True when solid parts may touch, for Bullet's own narrow phase.
    bool TestTriggers(const btCollisionObject& objectA, const btCollisionObject& objectB);
    // Some collider pair of the two objects touched at the last step.
    bool ObjectsTouch(int objectA, int objectB) const;
    // A collider leaves: its trigger exits are sent at once.
    void Forget(int slot);

    // After the step: reads Bullet's contacts, then delivers what began and ended.
    void CollectContacts();
    void QueueEvents();
    void DeliverEvents();

private:
    PhysicsEvent MakeEvent(PhysicsEvent::Kind kind, const PairEntry& entry) const;
    void SendExit(const PhysicsEvent& event);
    // By value: a listener may withdraw queued events meanwhile.
    void Deliver(PhysicsEvent event);
    bool Current(const PhysicsEvent& event) const;

    SceneRecords& _records;
    btCollisionDispatcher& _dispatcher;
    PairTracker _triggers;
    PairTracker _contacts;
    std::vector<PhysicsEvent> _events;
    std::size_t _delivering = 0;  // index of the event being delivered
};

}  // namespace plunge
