/*
 * Makes SQLite take its memory from one process-wide block of chunks, with its earlier allocator
 * behind it for what does not fit. Install saves the earlier functions and registers small C
 * functions that forward to processArena. A pointer must go back to the allocator it came from, so
 * Free, Resize and SizeOf ask the chunks whether they own it. The installation has to come before
 * SQLite initialises, since its configuration is refused afterwards.
 */
#include "engine/platform/sqlite/SqliteArena.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace plunge {
namespace {

sqlite3_mem_methods previousMethods{};
SqliteArena* processArena = nullptr;

void* ArenaMalloc(int size) { return processArena->Allocate(size); }
void ArenaFree(void* p) { processArena->Free(p); }
void* ArenaRealloc(void* p, int size) { return processArena->Resize(p, size); }
int ArenaSize(void* p) { return processArena->SizeOf(p); }
int ArenaRoundup(int size) { return SqliteArena::Roundup(size); }
// The earlier allocator still serves the misses, so it is started and shut down along with SQLite,
// with its own data pointer.
int ArenaInit(void*) { return previousMethods.xInit ? previousMethods.xInit(previousMethods.pAppData) : SQLITE_OK; }
void ArenaShutdown(void*) {
    if (previousMethods.xShutdown) previousMethods.xShutdown(previousMethods.pAppData);
}

bool Install() {
    // Must be read before the arena is registered; afterwards SQLite would hand back the arena's
    // own functions and a miss would call itself.
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &previousMethods) != SQLITE_OK) return false;
    const SqliteArena::Fallback fallback{previousMethods.xMalloc, previousMethods.xFree, previousMethods.xRealloc,
                                         previousMethods.xSize};
    // Never destroyed: SQLite may still free into it from static destructors at exit.
    static SqliteArena* const arena = new SqliteArena(SqliteArena::kProcessBytes, fallback);
    const sqlite3_mem_methods methods{ArenaMalloc, ArenaFree,     ArenaRealloc, ArenaSize,
                                      ArenaRoundup, ArenaInit, ArenaShutdown, nullptr};
    // Set before SQLite learns of the functions, which use it without a null check, and cleared
    // again if SQLite refuses them.
    processArena = arena;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK) return true;
    processArena = nullptr;
    return false;
}

}  // namespace

SqliteArena::SqliteArena(std::size_t bytes, const Fallback& fallback) : _chunks(bytes), _fallback(fallback) {}

bool SqliteArena::InstallForProcess() {
    if constexpr (!ChunkArena::kServesProcessHeaps) return false;
    // A static local is initialised once even when threads race here; later calls return the first
    // result.
    static const bool installed = Install();
    return installed;
}

const SqliteArena* SqliteArena::Process() { return processArena; }

void* SqliteArena::Allocate(int size) {
    if (void* p = _chunks.Allocate(static_cast<std::size_t>(std::max(size, 0)))) return p;
    return _fallback.allocate(size);
}

void SqliteArena::Free(void* p) {
    if (p == nullptr) return;
    if (_chunks.Owns(p)) {
        _chunks.Free(p);
    } else {
        _fallback.free(p);
    }
}

void* SqliteArena::Resize(void* p, int size) {
    if (p == nullptr) return Allocate(size);
    // A block from the fallback stays there, even if its new size would fit a chunk.
    if (!_chunks.Owns(p)) {
        _chunks.CountMiss();
        return _fallback.resize(p, size);
    }
    const int have = SizeOf(p);
    // Shrinking, or growing within the chunk, keeps the address: if the chunk has 64 bytes, 50 or
    // 64 returns p and 65 moves it.
    if (size <= have) return p;
    void* moved = Allocate(size);
    // The old block is left intact on failure, as SQLite expects of a realloc.
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, p, static_cast<std::size_t>(have));
    Free(p);
    return moved;
}

int SqliteArena::SizeOf(void* p) const {
    if (p == nullptr) return 0;
    if (!_chunks.Owns(p)) return _fallback.size(p);
    return static_cast<int>(_chunks.SizeOf(p));
}

int SqliteArena::Roundup(int size) {
    const std::size_t chunk = ChunkArena::Roundup(static_cast<std::size_t>(std::max(size, 0)));
    // Without a chunk size the result is the next multiple of 8, so 13 gives 16 and 16 stays 16.
    if (chunk == 0) return (size + 7) / 8 * 8;
    return static_cast<int>(chunk);
}

}  // namespace plunge
