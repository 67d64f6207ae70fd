#pragma once

#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"

namespace plunge {

// The board's launch volume: counts what stands in it (the diver's body is all its layer meets),
// so the board knows when it has nobody left to throw.
class LaunchVolume : public Component, public PhysicsListener {
public:
    bool Occupied() const { return _inside > 0; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int _inside = 0;
};

}  // namespace plunge
