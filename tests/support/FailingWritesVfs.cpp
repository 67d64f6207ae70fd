/*
 * Puts a thin layer between SQLite and its default file system so that writes can be made to fail
 * on demand. The constructor registers a copy of the default VFS whose open function is replaced;
 * each file opened through it gets this file's method table, which forwards every call to the real
 * file behind it. Only Write looks at the shared failure code first. The state is global to the
 * process, so one FailingWritesVfs may exist at a time.
 */
#include "support/FailingWritesVfs.h"

#include "engine/platform/sqlite/SqliteArena.h"

#include <atomic>
#include <sqlite3.h>
#include <stdexcept>

namespace plunge::test {
namespace {

// Atomic because a test may set the code on one thread while a connection writes on another.
std::atomic<int> failWith{0};
sqlite3_vfs* real = nullptr;
// SQLite keeps a pointer to this structure while it is registered, so it has static storage.
sqlite3_vfs shim{};

// The real file lives right behind the shim's header, in the memory SQLite gives xOpen.
struct ShimFile {
    sqlite3_file base;
};

// Adding 1 to a ShimFile pointer skips exactly the header, landing on the real file's own
// structure.
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<ShimFile*>(file) + 1); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    // The failure is returned before the real file is touched, so none of the data is written.
    if (const int code = failWith.load(); code != 0) return code;
    return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Version 3 tells SQLite that the shared-memory and the fetch entries are present. The order of
// the entries must follow the structure's declaration.
const sqlite3_io_methods methods = {
    3,         Close,     Read,           Write,     Truncate,   Sync,    FileSize,
    Lock,      Unlock,    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,    ShmLock,   ShmBarrier,     ShmUnmap,  Fetch,      Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    const int rc = real->xOpen(real, name, Real(file), flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even when opening failed. Copying the
    // real file's state makes sure it is closed exactly when it needs to be.
    if (Real(file)->pMethods != nullptr) file->pMethods = &methods;
    return rc;
}

}  // namespace

FailingWritesVfs::FailingWritesVfs() {
    // Finding a VFS initialises SQLite, after which it takes no allocator: the game's goes first.
    SqliteArena::InstallForProcess();
    real = sqlite3_vfs_find(nullptr);
    if (real == nullptr) throw std::runtime_error("no default SQLite VFS");
    // Copying keeps the real functions and data for everything except what is replaced below.
    shim = *real;
    shim.zName = "plunge-failing-writes";
    // SQLite allocates this many bytes per file, so it must cover the header and the real file
    // behind it.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.xOpen = Open;
    failWith = 0;
    // The 1 makes the shim the default, so connections that name no VFS use it.
    sqlite3_vfs_register(&shim, 1);
}

FailingWritesVfs::~FailingWritesVfs() {
    sqlite3_vfs_unregister(&shim);
    failWith = 0;
}

void FailingWritesVfs::Fail(int code) { failWith = code; }

}  // namespace plunge::test
