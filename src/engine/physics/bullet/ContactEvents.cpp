#include "engine/physics/bullet/ContactEvents.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ConvexOverlap.h"
#include "engine/physics/bullet/SceneRecords.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <tuple>

namespace plunge {

namespace {

// A manifold point this close or closer starts a contact; one already touching lasts while
// Bullet keeps any point for the pair.
constexpr float kTouchDistance = 0.0f;
// Room made up front, so that the contacts of an attempt (a splash's cubes landing) take no
// memory from the system: a stage and its props stay well within it.
constexpr std::size_t kReservedPairs = 512;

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

ContactEvents::ContactEvents(SceneRecords& records, btCollisionDispatcher& dispatcher)
    : _records(records), _dispatcher(dispatcher) {
    _triggers.Reserve(kReservedPairs);
    _contacts.Reserve(kReservedPairs);
    _events.reserve(kReservedPairs);
}

// [SECTION] pairs

bool ContactEvents::TestTriggers(const btCollisionObject& objectA, const btCollisionObject& objectB) {
    const ObjectRecord& a = _records.objects[objectA.getUserIndex()];
    const ObjectRecord& b = _records.objects[objectB.getUserIndex()];
    bool solid = false;
    for (std::size_t i = 0; i < a.leaves.size(); ++i) {
        const ColliderRecord& first = _records.colliders[a.leaves[i]];
        for (std::size_t j = 0; j < b.leaves.size(); ++j) {
            const ColliderRecord& second = _records.colliders[b.leaves[j]];
            if (!_records.layers.Collide(first.layer, second.layer)) continue;
            if (!first.trigger && !second.trigger) {
                solid = true;
                continue;
            }
            const btTransform placeA = objectA.getWorldTransform() * SceneRecords::LocalPlacement(a, static_cast<int>(i));
            const btTransform placeB = objectB.getWorldTransform() * SceneRecords::LocalPlacement(b, static_cast<int>(j));
            if (ConvexOverlap(*first.shape, placeA, *second.shape, placeB)) {
                _triggers.Add(PairEntry{PairEntry::Key(a.leaves[i], b.leaves[j])});
            }
        }
    }
    return solid && (a.IsDynamic() || b.IsDynamic());
}

bool ContactEvents::ObjectsTouch(int objectA, int objectB) const {
    for (int a : _records.objects[objectA].leaves) {
        for (int b : _records.objects[objectB].leaves) {
            if (_contacts.Had(PairEntry::Key(a, b))) return true;
        }
    }
    return false;
}

void ContactEvents::Forget(int slot) {
    _triggers.Forget(slot, [&](const PairEntry& entry) { SendExit(MakeEvent(PhysicsEvent::Kind::Exit, entry)); });
    _contacts.Forget(slot, [](const PairEntry&) {});
}

void ContactEvents::CollectContacts() {
    const int manifolds = _dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (body0->getUserPointer() != _records.owner || body1->getUserPointer() != _records.owner) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const int leaf0 = _records.LeafAt(body0, point.m_index0);
            const int leaf1 = _records.LeafAt(body1, point.m_index1);
            if (leaf0 < 0 || leaf1 < 0 || !_records.SolidLeavesMeet(leaf0, leaf1)) continue;
            const std::uint64_t key = PairEntry::Key(leaf0, leaf1);
            if (point.getDistance() > kTouchDistance && !_contacts.Had(key)) continue;
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            _contacts.Add(PairEntry{key, ToGlm(point.getPositionWorldOnB()), leaf0 < leaf1 ? normal : -normal});
        }
    }
}

// [SECTION] events

PhysicsEvent ContactEvents::MakeEvent(PhysicsEvent::Kind kind, const PairEntry& entry) const {
    PhysicsEvent event;
    event.kind = kind;
    event.key = entry.key;
    event.slotA = entry.Low();
    event.slotB = entry.High();
    const ColliderRecord& a = _records.colliders[event.slotA];
    const ColliderRecord& b = _records.colliders[event.slotB];
    event.generationA = a.generation;
    event.generationB = b.generation;
    event.colliderA = a.collider;
    event.colliderB = b.collider;
    event.bodyA = _records.BodyOfSlot(event.slotA);
    event.bodyB = _records.BodyOfSlot(event.slotB);
    event.point = entry.point;
    event.normal = entry.normal;
    // Velocities from before the step, as the bodies met.
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    const btVector3 velocityA = a.owner >= 0 && _records.objects[a.owner].body ? _records.objects[a.owner].stepStartVelocity : zero;
    const btVector3 velocityB = b.owner >= 0 && _records.objects[b.owner].body ? _records.objects[b.owner].stepStartVelocity : zero;
    event.relativeVelocity = ToGlm(velocityA - velocityB);
    return event;
}

void ContactEvents::QueueEvents() {
    // Pairs that were not tested because neither side moved still touch.
    _triggers.CarryOver([&](const PairEntry& entry) {
        const ColliderRecord& a = _records.colliders[entry.Low()];
        const ColliderRecord& b = _records.colliders[entry.High()];
        if (a.owner < 0 || b.owner < 0) return false;
        return !_records.objects[a.owner].object->isActive() && !_records.objects[b.owner].object->isActive();
    });
    _events.clear();
    _triggers.Finish([&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Enter, e)); },
                     [&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Exit, e)); });
    _contacts.Finish([&](const PairEntry& e) { _events.push_back(MakeEvent(PhysicsEvent::Kind::Contact, e)); },
                     [](const PairEntry&) {});
    // Delivered by when their colliders were enabled, trigger events before contacts, the pairs
    // of the newest colliders first (as the slots an attempt's colliders reuse happened to order
    // them in a fresh world, where the catalogue's windows were measured). Slot order itself
    // depends on what was made and dropped before, and the game takes the first of a step's
    // events (the crash's part, the part that enters the goal first) as the one that counts.
    const auto rank = [this](const PhysicsEvent& e) {
        const std::uint64_t a = _records.colliders[e.slotA].serial;
        const std::uint64_t b = _records.colliders[e.slotB].serial;
        return std::tuple(e.kind == PhysicsEvent::Kind::Contact, std::min(a, b), std::max(a, b));
    };
    std::sort(_events.begin(), _events.end(), [&](const PhysicsEvent& x, const PhysicsEvent& y) {
        const auto [xContact, xLow, xHigh] = rank(x);
        const auto [yContact, yLow, yHigh] = rank(y);
        if (xContact != yContact) return yContact;
        return xLow != yLow ? xLow > yLow : xHigh > yHigh;
    });
}

bool ContactEvents::Current(const PhysicsEvent& event) const {
    const ColliderRecord& a = _records.colliders[event.slotA];
    const ColliderRecord& b = _records.colliders[event.slotB];
    return a.collider == event.colliderA && a.generation == event.generationA && b.collider == event.colliderB &&
           b.generation == event.generationB;
}

void ContactEvents::SendExit(const PhysicsEvent& event) {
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

void ContactEvents::DeliverEvents() {
    for (_delivering = 0; _delivering < _events.size(); ++_delivering) Deliver(_events[_delivering]);
    _delivering = _events.size();
}

void ContactEvents::Deliver(PhysicsEvent event) {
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

}  // namespace plunge
