#pragma once

#include "engine/world/World.h"

namespace plunge {

// Shuts a World down when it leaves scope, on every way out (an exception too). Declare it after
// everything the world's components use (backends, systems, the built scene's records), so that
// the objects go before what they use.
class WorldShutdown {
public:
    explicit WorldShutdown(World& world) : _world(world) {}
    ~WorldShutdown() { _world.Shutdown(); }
    WorldShutdown(const WorldShutdown&) = delete;
    WorldShutdown& operator=(const WorldShutdown&) = delete;

private:
    World& _world;
};

}  // namespace plunge
