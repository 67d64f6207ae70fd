/*
 * Starts one timer in Start whose callback destroys the owning object through its scene.
 */
#include "diver/ObjectAutoDestroy.h"

#include "core/SomeUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace plunge {

void ObjectAutoDestroy::Start() {
    SomeUtils::timer(*this, _time, [this] { GetScene().Destroy(GetGameObject()); });
}

}  // namespace plunge
