#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace plunge {

// A heap over one block reserved up front, cut into power-of-two chunks that go back to a free
// list of their size, so that what a library allocates over and over takes no memory from the
// system. A request the block cannot hold returns nullptr and counts as a miss, for the owner to
// send elsewhere. Each chunk carries its size, so Free needs none. Chunks are 8-byte aligned.
// Safe to use from several threads.
class ChunkArena {
public:
    // Whether a library's heap may be moved into an arena for the whole process: not under the
    // address sanitizer, which checks a library's heap only when it comes from malloc.
#ifdef __SANITIZE_ADDRESS__
    static constexpr bool kServesProcessHeaps = false;
#else
    static constexpr bool kServesProcessHeaps = true;
#endif

    explicit ChunkArena(std::size_t bytes);
    ~ChunkArena();
    ChunkArena(const ChunkArena&) = delete;
    ChunkArena& operator=(const ChunkArena&) = delete;

    /// A chunk of at least `size` bytes, or nullptr (a miss) when the block cannot hold it.
    void* Allocate(std::size_t size);
    /// Gives back a chunk of this arena.
    void Free(void* p);
    bool Owns(const void* p) const;
    /// The bytes a chunk of this arena may use: at least what was asked for.
    std::size_t SizeOf(const void* p) const;
    /// What Allocate(size) would really give, or 0 when no chunk is that large.
    static std::size_t Roundup(std::size_t size);
    /// Counts a request the owner sent elsewhere without asking the arena.
    void CountMiss();

    /// Bytes of the block cut into chunks so far: the most the arena has needed.
    std::size_t Peak() const;
    std::size_t Capacity() const { return _bytes; }
    /// Requests the arena could not serve.
    std::uint64_t Misses() const;

private:
    static constexpr int kMinClass = 4;   // 16 bytes with the header, 8 to use
    static constexpr int kMaxClass = 20;  // 1 MiB
    static constexpr int kClasses = kMaxClass - kMinClass + 1;

    static int ClassFor(std::size_t size);
    void* AllocateFromBlock(int sizeClass);

    std::size_t _bytes;
    unsigned char* _block = nullptr;
    mutable std::mutex _mutex;
    std::size_t _cut = 0;
    void* _free[kClasses] = {};
    std::uint64_t _misses = 0;
};

}  // namespace plunge
