/*
 * Checks that Bullet's allocator is served by a process-wide arena, and that a request the arena
 * cannot hold comes from elsewhere and counts as a miss.
 */
#include "engine/physics/bullet/BulletArena.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstdint>
#include <gtest/gtest.h>

namespace plunge {
namespace {

TEST(BulletArenaTest, BulletAllocatesFromTheArenaAndWhatItCannotHoldFromMalloc) {
    if (!BulletArena::InstallForProcess()) GTEST_SKIP() << "under the address sanitizer Bullet keeps malloc";
    const ChunkArena* arena = BulletArena::Process();
    ASSERT_NE(arena, nullptr);
    // The arena is shared by the whole process, so misses are compared with this starting count,
    // not with zero.
    const std::uint64_t misses = arena->Misses();

    void* p = btAlignedAlloc(100, 16);
    EXPECT_TRUE(arena->Owns(p));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    btAlignedFree(p);
    void* again = btAlignedAlloc(100, 16);
    EXPECT_EQ(again, p) << "a freed chunk serves the next request of its size";
    btAlignedFree(again);
    EXPECT_EQ(arena->Misses(), misses);

    // 4 << 20 is 4 MiB: the call still succeeds, but outside the arena and at the cost of one
    // miss.
    void* tooBig = btAlignedAlloc(std::size_t{4} << 20, 16);
    ASSERT_NE(tooBig, nullptr);
    EXPECT_FALSE(arena->Owns(tooBig));
    EXPECT_EQ(arena->Misses(), misses + 1);
    btAlignedFree(tooBig);
}

}  // namespace
}  // namespace plunge
