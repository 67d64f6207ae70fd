#pragma once

namespace plunge {

enum class CollisionDetectionMode {
    Discrete,
    // Sweeps the body along its motion each step, so a fast small body cannot pass a thin wall.
    ContinuousDynamic,
};

}  // namespace plunge
