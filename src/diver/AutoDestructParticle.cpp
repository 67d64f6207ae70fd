/*
 * Polls a particle system at a fixed interval and removes or deactivates its object once the
 * particles are gone.
 */
#include "diver/AutoDestructParticle.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace plunge {

void AutoDestructParticle::OnEnable() { StartRoutine(CheckIfAlive()); }

Routine AutoDestructParticle::CheckIfAlive() {
    const Handle<ParticleSystem> ps = HandleOf(GetGameObject().GetComponent<ParticleSystem>());
    while (ps) {
        co_await WaitForSeconds{kCheckInterval};
        // Tested again because the system may have been destroyed during the wait; the loop
        // condition then ends the routine.
        if (ps && !ps->IsAlive(true)) {
            if (OnlyDeactivate) {
                GetGameObject().SetActive(false);
            } else {
                GetScene().Destroy(GetGameObject());
            }
            co_return;
        }
    }
}

}  // namespace plunge
