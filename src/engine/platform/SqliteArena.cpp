/*
 * Serves SQLite's heap from one block allocated up front and cut into power-of-two chunks, with
 * SQLite's previous allocator as the fallback for requests that are too large or find the block
 * full. A freed chunk goes on the list of its class and is reused only for that class. The address
 * alone tells whose memory a pointer is, so Free, Resize and SizeOf test it before they touch a
 * header. Installing has to come before SQLite is initialized, because sqlite3_config fails
 * afterwards.
 */
#include "engine/platform/SqliteArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace plunge {
namespace {

// Each chunk starts with its size class; what SQLite gets follows it, 8-byte aligned.
constexpr std::size_t kHeader = 8;
constexpr std::size_t kBlockAlignment = 16;

std::size_t ChunkBytes(int sizeClass) { return std::size_t{1} << sizeClass; }

// The smallest class whose chunk holds `size` bytes after its header, or -1 when none does.
int ClassFor(int size, int minClass, int maxClass) {
    // A request for 100 bytes needs 108, which class 7 (128 bytes) is the first to hold.
    const std::size_t needed = static_cast<std::size_t>(std::max(size, 1)) + kHeader;
    for (int c = minClass; c <= maxClass; ++c) {
        if (ChunkBytes(c) >= needed) return c;
    }
    return -1;
}

sqlite3_mem_methods previousMethods{};
SqliteArena* processArena = nullptr;

void* ArenaMalloc(int size) { return processArena->Allocate(size); }
void ArenaFree(void* p) { processArena->Free(p); }
void* ArenaRealloc(void* p, int size) { return processArena->Resize(p, size); }
int ArenaSize(void* p) { return processArena->SizeOf(p); }
int ArenaRoundup(int size) { return SqliteArena::Roundup(size); }
// The previous allocator still serves the fallback, so it is started and shut down along with the
// arena, with its own pAppData.
int ArenaInit(void*) { return previousMethods.xInit ? previousMethods.xInit(previousMethods.pAppData) : SQLITE_OK; }
void ArenaShutdown(void*) {
    if (previousMethods.xShutdown) previousMethods.xShutdown(previousMethods.pAppData);
}

bool Install() {
    // Fetched before the arena replaces them: afterwards this call would return the arena's own
    // functions.
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &previousMethods) != SQLITE_OK) return false;
    const SqliteArena::Fallback fallback{previousMethods.xMalloc, previousMethods.xFree, previousMethods.xRealloc,
                                         previousMethods.xSize};
    // Never destroyed: SQLite may still free into it from static destructors at exit.
    static SqliteArena* const arena = new SqliteArena(SqliteArena::kProcessBytes, fallback);
    const sqlite3_mem_methods methods{ArenaMalloc, ArenaFree,     ArenaRealloc, ArenaSize,
                                      ArenaRoundup, ArenaInit, ArenaShutdown, nullptr};
    // Set before SQLite gets the methods, since they use this pointer unchecked.
    processArena = arena;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK) return true;
    processArena = nullptr;
    return false;
}

}  // namespace

// The size is rounded down to a multiple of the alignment, as aligned_alloc asks. If the
// allocation fails, the size becomes 0 and requests go to the fallback.
SqliteArena::SqliteArena(std::size_t bytes, const Fallback& fallback)
    : _bytes(bytes / kBlockAlignment * kBlockAlignment), _fallback(fallback),
      _block(static_cast<unsigned char*>(std::aligned_alloc(kBlockAlignment, _bytes))) {
    if (_block == nullptr) _bytes = 0;
}

SqliteArena::~SqliteArena() { std::free(_block); }

bool SqliteArena::InstallForProcess() {
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer checks SQLite's heap only when it comes from malloc.
    return false;
#else
    // Installs once; later calls return the first outcome, even a failure.
    static const bool installed = Install();
    return installed;
#endif
}

const SqliteArena* SqliteArena::Process() { return processArena; }

bool SqliteArena::Owns(const void* p) const {
    const auto* byte = static_cast<const unsigned char*>(p);
    return _block != nullptr && byte >= _block && byte < _block + _bytes;
}

// A chunk from the free list of its class, or a new one cut from the block; nullptr when full.
void* SqliteArena::AllocateFromBlock(int sizeClass) {
    const std::lock_guard lock(_mutex);
    void*& head = _free[sizeClass - kMinClass];
    if (head != nullptr) {
        void* p = head;
        // A free chunk keeps the link to the next one in its first usable bytes. Its header is
        // still there from when it was cut.
        std::memcpy(&head, p, sizeof head);
        return p;
    }
    const std::size_t chunk = ChunkBytes(sizeClass);
    // _cut never passes _bytes, so the subtraction cannot wrap.
    if (_bytes - _cut < chunk) {
        ++_misses;
        return nullptr;
    }
    unsigned char* start = _block + _cut;
    _cut += chunk;
    const auto header = static_cast<std::uint64_t>(sizeClass);
    std::memcpy(start, &header, sizeof header);
    return start + kHeader;
}

void* SqliteArena::Allocate(int size) {
    const int sizeClass = ClassFor(size, kMinClass, kMaxClass);
    if (sizeClass >= 0) {
        if (void* p = AllocateFromBlock(sizeClass)) return p;
    } else {
        const std::lock_guard lock(_mutex);
        ++_misses;
    }
    return _fallback.allocate(size);
}

void SqliteArena::Free(void* p) {
    if (p == nullptr) return;
    if (!Owns(p)) {
        _fallback.free(p);
        return;
    }
    std::uint64_t header = 0;
    // The class is written once, when the chunk is cut, so reading it needs no lock.
    std::memcpy(&header, static_cast<unsigned char*>(p) - kHeader, sizeof header);
    const std::lock_guard lock(_mutex);
    void*& head = _free[static_cast<int>(header) - kMinClass];
    // The link overwrites the caller's data. It fits because even a 1-byte request needs 9 bytes
    // with its header, hence a chunk of at least 16.
    std::memcpy(p, &head, sizeof head);
    head = p;
}

void* SqliteArena::Resize(void* p, int size) {
    if (p == nullptr) return Allocate(size);
    // Memory that began in the fallback stays there, even if the new size would fit a chunk, and
    // counts as a miss.
    if (!Owns(p)) {
        {
            const std::lock_guard lock(_mutex);
            ++_misses;
        }
        return _fallback.resize(p, size);
    }
    const int have = SizeOf(p);
    // Shrinking, or growing within the chunk, keeps the pointer.
    if (size <= have) return p;
    void* moved = Allocate(size);
    // The old chunk stays valid on failure, as with realloc.
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, p, static_cast<std::size_t>(have));
    Free(p);
    return moved;
}

int SqliteArena::SizeOf(void* p) const {
    if (p == nullptr) return 0;
    if (!Owns(p)) return _fallback.size(p);
    std::uint64_t header = 0;
    std::memcpy(&header, static_cast<unsigned char*>(p) - kHeader, sizeof header);
    // Gives the usable size, not the one asked for: 120 for a class 7 chunk.
    return static_cast<int>(ChunkBytes(static_cast<int>(header)) - kHeader);
}

// Agrees with SizeOf, so SQLite can use the whole chunk: 100 rounds up to 120. Sizes beyond the
// largest class go to the next multiple of 8.
int SqliteArena::Roundup(int size) {
    const int sizeClass = ClassFor(size, kMinClass, kMaxClass);
    if (sizeClass < 0) return (size + 7) / 8 * 8;
    return static_cast<int>(ChunkBytes(sizeClass) - kHeader);
}

std::size_t SqliteArena::Peak() const {
    const std::lock_guard lock(_mutex);
    // Freed chunks never lower _cut, so its present value is also its peak.
    return _cut;
}

std::uint64_t SqliteArena::Misses() const {
    const std::lock_guard lock(_mutex);
    return _misses;
}

}  // namespace plunge
