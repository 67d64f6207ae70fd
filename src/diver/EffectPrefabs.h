#pragma once

#include "engine/scene/Prefab.h"

namespace plunge {

// The one-shot particle effects the game places and leaves behind: each is a single burst
// whose particles fade out over their life, and each removes its own object once they have
// died (AutoDestructParticle).
class EffectPrefabs {
public:
    // Gold confetti thrown up around the diver in the water on a cleared stage.
    static Prefab SuccessParticle(Scene& scene);
    // A hot flash at the diver's body on a launch in the narrow perfect band.
    static Prefab JumpParticle(Scene& scene);
    // Sparks on the power gauge's stop mark, in interface units, riding with the gauge.
    static Prefab GaugeParticle(Scene& scene);
};

}  // namespace plunge
