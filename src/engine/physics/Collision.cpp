/*
 * Gives the other collider's object; `collider` must not be null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace plunge {

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }

}  // namespace plunge
