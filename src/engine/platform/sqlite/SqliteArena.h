#pragma once

#include "engine/memory/ChunkArena.h"

#include <cstddef>
#include <cstdint>

namespace plunge {

// SQLite's heap: a ChunkArena, so that a statement, a page or a bound text in play takes no memory
// from the system. What the block cannot hold goes to the allocator SQLite had before (a miss).
// Chunks are 8-byte aligned, as SQLite needs. Safe to use from several threads.
class SqliteArena {
public:
    // The allocator behind the arena, in SQLite's shape (sizes in bytes, as int).
    struct Fallback {
        void* (*allocate)(int size) = nullptr;
        void (*free)(void* p) = nullptr;
        void* (*resize)(void* p, int size) = nullptr;
        int (*size)(void* p) = nullptr;
    };

    // A 100 s session peaks near 500 KiB; a connection's page cache may grow to 2000 KiB of pages,
    // twice that in 8 KiB chunks, and the game keeps two. Pages untouched cost no memory.
    static constexpr std::size_t kProcessBytes = std::size_t{16} << 20;

    SqliteArena(std::size_t bytes, const Fallback& fallback);
    SqliteArena(const SqliteArena&) = delete;
    SqliteArena& operator=(const SqliteArena&) = delete;

    /// Makes SQLite allocate from one arena of kProcessBytes; once per process, before SQLite
    /// initialises (later calls do nothing). False when SQLite had already initialised, and
    /// always under the address sanitizer, which then sees SQLite's heap.
    static bool InstallForProcess();
    /// The arena SQLite allocates from, or nullptr before InstallForProcess().
    static const SqliteArena* Process();

    void* Allocate(int size);
    void Free(void* p);
    void* Resize(void* p, int size);
    /// The bytes `p` may use: at least what was asked for.
    int SizeOf(void* p) const;
    /// What Allocate(size) would really give.
    static int Roundup(int size);

    /// Bytes of the block cut into chunks so far: the most the arena has needed.
    std::size_t Peak() const { return _chunks.Peak(); }
    std::size_t Capacity() const { return _chunks.Capacity(); }
    /// Allocations and resizes that went to the fallback.
    std::uint64_t Misses() const { return _chunks.Misses(); }

private:
    ChunkArena _chunks;
    Fallback _fallback;
};

}  // namespace plunge
