#pragma once

#include "engine/memory/ChunkArena.h"

#include <cstddef>

namespace plunge {

// Bullet's heap: a ChunkArena, so that the tree nodes, shapes, proxies and contact arrays an
// attempt makes and drops take no memory from the system. What the block cannot hold goes to
// malloc (a miss). Bullet aligns within what it gets, so 8-byte chunks serve it.
class BulletArena {
public:
    // The flight benchmark and ten 100 s sessions in one process peak near 3.3 MiB; the solver
    // keeps a world on each of its threads. Untouched pages cost no memory. A world's contact
    // pools, larger than a chunk, come from malloc when it is made.
    static constexpr std::size_t kProcessBytes = std::size_t{64} << 20;

    /// Makes Bullet allocate from one arena of kProcessBytes; once per process, before the first
    /// physics scene (later calls do nothing). False under the address sanitizer, which then sees
    /// Bullet's heap.
    static bool InstallForProcess();
    /// The arena Bullet allocates from, or nullptr before InstallForProcess().
    static const ChunkArena* Process();
};

}  // namespace plunge
