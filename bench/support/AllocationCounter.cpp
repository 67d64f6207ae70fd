#include "support/AllocationCounter.h"

#include "engine/physics/bullet/BulletArena.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sqlite3.h>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> bulletAllocations{0};

// Bullet's allocations until the engine's BulletArena goes in at the first physics scene (and all
// of them when it never does, under the address sanitizer); after that the arena's misses, which
// go to malloc, are the ones that reach the system heap.
void* CountedBulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
const bool kBulletCounting = (btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree), true);

// SQLite's own allocator, wrapped before SQLite initialises (it takes no new one afterwards).
// The engine's SqliteArena goes on top when the first database opens and falls back to this
// one: only what the arena cannot hold (a miss) reaches the system heap, and is counted here.
std::atomic<std::uint64_t> sqliteAllocations{0};
sqlite3_mem_methods sqliteDefault{};

void* CountedSqliteMalloc(int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return sqliteDefault.xMalloc(size);
}
void* CountedSqliteRealloc(void* p, int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return sqliteDefault.xRealloc(p, size);
}

bool CountSqlite() {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteDefault);
    sqlite3_mem_methods counted = sqliteDefault;
    counted.xMalloc = CountedSqliteMalloc;
    counted.xRealloc = CountedSqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}
const bool kSqliteCounting = CountSqlite();

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace plunge::bench {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t BulletAllocationCount() {
    const ChunkArena* arena = BulletArena::Process();
    return bulletAllocations.load(std::memory_order_relaxed) + (arena != nullptr ? arena->Misses() : 0);
}
std::uint64_t SqliteAllocationCount() { return sqliteAllocations.load(std::memory_order_relaxed); }
}  // namespace plunge::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
