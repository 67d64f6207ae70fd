#pragma once

#include "engine/scene/Prefab.h"

namespace plunge {

// The interface assets the in-game layer takes copies of through the object factory.
class InGamePrefabs {
public:
    // An image carrying FlipImage (`ingame.flip`).
    static Prefab FlipImage(Scene& scene);
    // The full-width rectangle of an amazing entry (`ingame.amazing`).
    static Prefab AmazingParticle(Scene& scene);
    // A "FLIP +n" label over its outline label, carrying FlipText (`ingame.fliptext`).
    static Prefab FlipText(Scene& scene);
};

}  // namespace plunge
