#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace plunge {

// SQLite's heap: one block reserved up front, cut into power-of-two chunks that go back to a free
// list of their size, so that a statement, a page or a bound text in play takes no memory from
// the system. What the block cannot hold goes to the allocator SQLite had before (a miss).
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
    ~SqliteArena();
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
    std::size_t Peak() const;
    std::size_t Capacity() const { return _bytes; }
    /// Allocations and resizes that went to the fallback.
    std::uint64_t Misses() const;

private:
    static constexpr int kMinClass = 4;   // 16 bytes with the header, 8 to use
    static constexpr int kMaxClass = 20;  // 1 MiB
    static constexpr int kClasses = kMaxClass - kMinClass + 1;

    bool Owns(const void* p) const;
    void* AllocateFromBlock(int sizeClass);

    std::size_t _bytes;
    Fallback _fallback;
    unsigned char* _block = nullptr;
    mutable std::mutex _mutex;
    std::size_t _cut = 0;
    void* _free[kClasses] = {};
    std::uint64_t _misses = 0;
};

}  // namespace plunge
