#pragma once

namespace plunge {

class Collider;
struct Collision;

// Implemented by components that want physics events. Found on a collider's own object and on
// its body's object; called after the fixed step that found the change (or at once when a
// collider is disabled or destroyed, for its exits).
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
};

}  // namespace plunge
