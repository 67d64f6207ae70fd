#pragma once

#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"

#include <functional>

namespace plunge {

class CollisionChecker;

using TriggerEnterDelegate = std::function<void(Collider& other, CollisionChecker& from)>;
using CollisionEnterDelegate = std::function<void(const Collision& other)>;

// On each body part: passes the part's trigger entries and solid contacts to its handlers.
class CollisionChecker : public Component, public PhysicsListener {
public:
    TriggerEnterDelegate TriggerEnter;
    CollisionEnterDelegate CollisionEnter;

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace plunge
