#pragma once

namespace plunge {

class BulletScene;

// A component's registration with the physics backend. A copy starts unregistered, so a copy
// made by Instantiate registers on its own when it wakes.
struct PhysicsLink {
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    bool Linked() const { return scene != nullptr; }
    void Reset() {
        scene = nullptr;
        slot = -1;
    }

    BulletScene* scene = nullptr;
    int slot = -1;
};

}  // namespace plunge
