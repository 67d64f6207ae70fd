#pragma once

namespace plunge {

class PhysicsBackend;

// A component's registration with the physics backend. A copy starts unregistered, so a copy
// made by Instantiate registers on its own when it wakes.
struct PhysicsLink {
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    bool Linked() const { return backend != nullptr; }
    void Reset() {
        backend = nullptr;
        slot = -1;
    }

    PhysicsBackend* backend = nullptr;
    int slot = -1;
};

}  // namespace plunge
