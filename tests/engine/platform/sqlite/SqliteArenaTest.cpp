/*
 * Tests the arena that serves SQLite's memory: reuse of freed chunks, growth, and the way out to a
 * fallback allocator when the block cannot serve a request. The first three tests use small arenas
 * of their own with a counting fallback, so misses can be compared with real calls. The last one
 * runs a database and then looks at the arena shared by the process.
 */
#include "engine/platform/sqlite/SqliteArena.h"
#include "engine/platform/sqlite/SqliteDatabase.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>

namespace plunge {
namespace {

// Shared by all arenas in these tests that use kCountedMalloc, so a test that checks it must set
// it to 0 first.
int fallbackAllocations = 0;

void* CountedMalloc(int size) {
    ++fallbackAllocations;
    return std::malloc(static_cast<std::size_t>(size));
}
void* CountedRealloc(void* p, int size) {
    ++fallbackAllocations;
    return std::realloc(p, static_cast<std::size_t>(size));
}
int UsableSize(void* p) { return static_cast<int>(malloc_usable_size(p)); }

// Allocations and reallocations are counted; frees go straight to std::free.
constexpr SqliteArena::Fallback kCountedMalloc{CountedMalloc, std::free, CountedRealloc, UsableSize};

TEST(SqliteArenaTest, AFreedChunkServesTheNextRequestOfItsSize) {
    SqliteArena arena(1 << 16, kCountedMalloc);
    for (const int size : {1, 8, 9, 100, 4096, 4200}) {
        void* p = arena.Allocate(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << size;
        EXPECT_GE(arena.SizeOf(p), size);
        EXPECT_EQ(arena.SizeOf(p), SqliteArena::Roundup(size));
        arena.Free(p);
        // The same address must come back, which shows that the freed chunk is reused and not a
        // new one cut from the block.
        EXPECT_EQ(arena.Allocate(size), p) << size;
        arena.Free(p);
    }
    EXPECT_EQ(arena.Misses(), 0u);
}

TEST(SqliteArenaTest, AGrownChunkKeepsItsBytes) {
    SqliteArena arena(1 << 16, kCountedMalloc);
    auto* p = static_cast<char*>(arena.Allocate(20));
    // The text has 19 characters, so copying 20 bytes takes the closing nul along for the string
    // comparison below.
    std::memcpy(p, "nineteen characters", 20);
    EXPECT_EQ(arena.Resize(p, 10), p);
    auto* grown = static_cast<char*>(arena.Resize(p, 3000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "nineteen characters");
    arena.Free(grown);
    EXPECT_EQ(arena.Misses(), 0u);
}

TEST(SqliteArenaTest, WhatTheBlockCannotHoldGoesToTheFallbackAndCounts) {
    SqliteArena arena(1 << 12, kCountedMalloc);
    fallbackAllocations = 0;
    void* inBlock = arena.Allocate(2000);
    // The block has 4096 bytes and the first request took 2048 of them, so 3000 no longer fit. The
    // next request, 2 MiB, is larger than the whole block.
    void* missed = arena.Allocate(3000);
    void* tooBig = arena.Allocate(2 << 20);
    ASSERT_NE(missed, nullptr);
    ASSERT_NE(tooBig, nullptr);
    EXPECT_EQ(fallbackAllocations, 2);
    EXPECT_EQ(arena.Misses(), 2u);
    EXPECT_GE(arena.SizeOf(missed), 3000);
    // Resizing a chunk that came from the fallback counts as a further miss.
    void* moved = arena.Resize(missed, 5000);
    EXPECT_EQ(arena.Misses(), 3u);
    arena.Free(moved);
    arena.Free(tooBig);
    arena.Free(inBlock);
    // The peak covers the block alone: 2000 rounded up to 2048, with nothing added for the
    // fallback chunks.
    EXPECT_EQ(arena.Peak(), 2048u);
}

// SQLite allocates from the process's arena once a database has opened, and a store's life fits it.
TEST(SqliteArenaTest, SqliteRunsInTheProcessArena) {
    if (!ChunkArena::kServesProcessHeaps) GTEST_SKIP() << "under the address sanitizer SQLite keeps malloc";
    test::TempDir dir;
    {
        SqliteDatabase db(dir.Path() / "arena.sqlite", SqliteDatabase::Mode::ReadWriteCreate);
        db.Execute("CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT)");
        auto insert = db.Prepare("INSERT INTO t VALUES (?1, ?2)");
        for (int i = 0; i < 500; ++i) {
            insert.Bind(1, "key" + std::to_string(i)).Bind(2, std::string(300, 'v')).Run();
            insert.Reset();
        }
    }
    // Looked at after the database has closed; the peak is a high-water mark, so it stays above 0
    // once the memory is returned.
    const SqliteArena* arena = SqliteArena::Process();
    ASSERT_NE(arena, nullptr);
    EXPECT_GT(arena->Peak(), 0u);
    EXPECT_EQ(arena->Misses(), 0u);
}

}  // namespace
}  // namespace plunge
