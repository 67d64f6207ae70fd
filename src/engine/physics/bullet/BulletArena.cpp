#include "engine/physics/bullet/BulletArena.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstdlib>

namespace plunge {
namespace {

ChunkArena* processArena = nullptr;

void* ArenaAllocate(std::size_t size) {
    if (void* p = processArena->Allocate(size)) return p;
    return std::malloc(size);
}

// Bullet may free here what it took from malloc before the arena went in.
void ArenaFree(void* p) {
    if (p == nullptr) return;
    if (processArena->Owns(p)) {
        processArena->Free(p);
    } else {
        std::free(p);
    }
}

bool Install() {
    // Never destroyed: Bullet may still free into it from static destructors at exit.
    processArena = new ChunkArena(BulletArena::kProcessBytes);
    btAlignedAllocSetCustom(ArenaAllocate, ArenaFree);
    return true;
}

}  // namespace

bool BulletArena::InstallForProcess() {
    if constexpr (!ChunkArena::kServesProcessHeaps) return false;
    static const bool installed = Install();
    return installed;
}

const ChunkArena* BulletArena::Process() { return processArena; }

}  // namespace plunge
