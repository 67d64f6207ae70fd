#pragma once

#include "engine/reactive/Subscription.h"

#include <cstdint>
#include <optional>

namespace plunge {

class GameManager;
class World;

// Starts the random numbers of each attempt of one World from a seed of its own at the press
// that opens it: drawn from the world's stream, or given, in a world that plays a replay. So what
// an attempt draws (its splash, its particles) does not hang on what the world drew before.
class AttemptReset {
public:
    AttemptReset(World& world, std::optional<std::uint32_t> seed) : _world(world), _given(seed) {}
    ~AttemptReset() { _subscription.Dispose(); }
    AttemptReset(const AttemptReset&) = delete;
    AttemptReset& operator=(const AttemptReset&) = delete;

    // After the boot; subscribe anything that reads Seed() at the press after this.
    void Bind(GameManager& game);
    // The seed of the attempt started last.
    std::uint32_t Seed() const { return _seed; }

private:
    World& _world;
    std::optional<std::uint32_t> _given;
    std::uint32_t _seed = 0;
    Subscription _subscription;
};

}  // namespace plunge
