/*
 * Serves requests from one block by rounding each up to a power-of-two size class.
 * AllocateFromBlock takes the head of that class's free list, else cuts a new chunk at _cut, which
 * only grows; Free reads the class from the header and pushes the chunk back. Chunks are not split
 * or merged, so a request can miss while other classes have free ones. The mutex guards the lists,
 * _cut and the miss count.
 */
#include "engine/memory/ChunkArena.h"

#include <cstdlib>
#include <cstring>

namespace plunge {
namespace {

// Each chunk starts with its size class; what the caller gets follows it, 8-byte aligned.
constexpr std::size_t kHeader = 8;
constexpr std::size_t kBlockAlignment = 16;

std::size_t ChunkBytes(int sizeClass) { return std::size_t{1} << sizeClass; }

int HeaderOf(const void* p) {
    std::uint64_t header = 0;
    std::memcpy(&header, static_cast<const unsigned char*>(p) - kHeader, sizeof header);
    return static_cast<int>(header);
}

}  // namespace

// The size is rounded down to a multiple of the alignment, as aligned_alloc asks; _bytes must stay
// declared before _block, whose initializer reads it.
ChunkArena::ChunkArena(std::size_t bytes)
    : _bytes(bytes / kBlockAlignment * kBlockAlignment),
      _block(static_cast<unsigned char*>(std::aligned_alloc(kBlockAlignment, _bytes))) {
    if (_block == nullptr) _bytes = 0;
}

ChunkArena::~ChunkArena() { std::free(_block); }

// The smallest class whose chunk holds `size` bytes after its header, or -1 when none does.
int ChunkArena::ClassFor(std::size_t size) {
    // 24 bytes need 32 with the header and fit class 5; 25 need 33 and take class 6, which is 64
    // bytes.
    const std::size_t needed = (size == 0 ? 1 : size) + kHeader;
    for (int c = kMinClass; c <= kMaxClass; ++c) {
        if (ChunkBytes(c) >= needed) return c;
    }
    return -1;
}

bool ChunkArena::Owns(const void* p) const {
    const auto* byte = static_cast<const unsigned char*>(p);
    return _block != nullptr && byte >= _block && byte < _block + _bytes;
}

// A chunk from the free list of its class, or a new one cut from the block; nullptr when full.
void* ChunkArena::AllocateFromBlock(int sizeClass) {
    const std::lock_guard lock(_mutex);
    void*& head = _free[sizeClass - kMinClass];
    if (head != nullptr) {
        void* p = head;
        // A free chunk keeps the pointer to the next one in its first usable bytes; the header
        // before them stays valid for reuse.
        std::memcpy(&head, p, sizeof head);
        return p;
    }
    const std::size_t chunk = ChunkBytes(sizeClass);
    if (_bytes - _cut < chunk) {
        // Counted directly: CountMiss would lock the mutex this thread already holds.
        ++_misses;
        return nullptr;
    }
    unsigned char* start = _block + _cut;
    _cut += chunk;
    const auto header = static_cast<std::uint64_t>(sizeClass);
    std::memcpy(start, &header, sizeof header);
    return start + kHeader;
}

void* ChunkArena::Allocate(std::size_t size) {
    const int sizeClass = ClassFor(size);
    if (sizeClass >= 0) return AllocateFromBlock(sizeClass);
    CountMiss();
    return nullptr;
}

void ChunkArena::Free(void* p) {
    const int sizeClass = HeaderOf(p);
    const std::lock_guard lock(_mutex);
    void*& head = _free[sizeClass - kMinClass];
    std::memcpy(p, &head, sizeof head);
    head = p;
}

std::size_t ChunkArena::SizeOf(const void* p) const { return ChunkBytes(HeaderOf(p)) - kHeader; }

std::size_t ChunkArena::Roundup(std::size_t size) {
    const int sizeClass = ClassFor(size);
    return sizeClass < 0 ? 0 : ChunkBytes(sizeClass) - kHeader;
}

void ChunkArena::CountMiss() {
    const std::lock_guard lock(_mutex);
    ++_misses;
}

std::size_t ChunkArena::Peak() const {
    const std::lock_guard lock(_mutex);
    return _cut;
}

std::uint64_t ChunkArena::Misses() const {
    const std::lock_guard lock(_mutex);
    return _misses;
}

}  // namespace plunge
