/*
 * Forwards physics events to optional handlers; the checks matter because calling an empty
 * std::function throws.
 */
#include "diver/CollisionChecker.h"

namespace plunge {

void CollisionChecker::OnTriggerEnter(Collider& other) {
    if (TriggerEnter) TriggerEnter(other, *this);
}

void CollisionChecker::OnCollisionEnter(const Collision& collision) {
    if (CollisionEnter) CollisionEnter(collision);
}

}  // namespace plunge
