/*
 * Puts a SQLite file layer in front of the platform's default one and makes writes and syncs fail
 * on demand. SQLite calls the functions in g_vfs to open a file; Open pairs its file object with a
 * real one, and the methods in g_methods then forward to that. Write and Sync first look at
 * g_failWith, while the other methods forward regardless. The state is global to the process, so
 * only one FaultyVfs may live at a time.
 */
#include "tests/support/faulty_vfs.h"

#include <cstring>

#include <sqlite3.h>

namespace testsupport {
namespace {

// The SQLite result code to fail with; 0 lets calls through. Atomic, because a test may set it
// while another thread is using a database.
std::atomic<int> g_failWith{0};
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};

// Our file: the real one's methods behind a table of our own.
struct FaultyFile {
    // Must stay the first member: SQLite passes a pointer to it, and Real casts that pointer back
    // to the whole FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

// Closes the real file and frees the block Open allocated for it. The FaultyFile itself is
// SQLite's memory and is not freed here.
int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
// On a set code nothing reaches the real file, so its contents stay as they were: with SQLITE_FULL
// set, SQLite sees a full disk and the old bytes remain.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (int code = g_failWith.load(); code != 0) {
        return code;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int code = g_failWith.load(); code != 0) {
        return code;
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Version 2 methods: the WAL journal needs the shared-memory calls, and
// nothing here maps files into memory.
const sqlite3_io_methods g_methods = {2,
                                      Close,
                                      Read,
                                      Write,
                                      Truncate,
                                      Sync,
                                      FileSize,
                                      Lock,
                                      Unlock,
                                      CheckReservedLock,
                                      FileControl,
                                      SectorSize,
                                      DeviceCharacteristics,
                                      ShmMap,
                                      ShmLock,
                                      ShmBarrier,
                                      ShmUnmap,
                                      nullptr,
                                      nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set. Keeping it null until the end
    // means the error paths below free the real file once, without Close freeing it again.
    ours->base.pMethods = nullptr;
    // Allocated separately because the size of the real layer's file object is known only at run
    // time.
    ours->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    if (ours->real == nullptr) {
        return SQLITE_NOMEM;
    }
    std::memset(ours->real, 0, static_cast<std::size_t>(g_real->szOsFile));
    // The real layer gets its own sqlite3_vfs, not ours, since its functions may rely on data
    // stored there. The forwarding functions below do the same.
    const int rc = g_real->xOpen(g_real, name, ours->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(ours->real);
        return rc;
    }
    ours->base.pMethods = &g_methods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return g_real->xSleep(g_real, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError != nullptr ? g_real->xGetLastError(g_real, size, out) : 0;
}

} // namespace

FaultyVfs::FaultyVfs() {
    // Must be looked up before ours is registered as the default; afterwards the lookup would
    // return g_vfs and each call would forward to itself.
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 1;
    // SQLite allocates this many bytes for each file it opens, which is where Open places a
    // FaultyFile.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile));
    // FullPathname is answered by the real layer, so the path limit has to match its own.
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "xiuxian-faulty";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_failWith = 0;
    // The 1 makes it the default, so databases opened without naming a layer go through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    g_failWith = 0;
    sqlite3_vfs_unregister(&g_vfs);
}

// Takes effect from the next write or sync, on files already open as well as new ones, since the
// methods read the code on each call.
void FaultyVfs::FailWrites(int sqliteCode) {
    g_failWith = sqliteCode;
}

int FaultyVfs::FailingCode() {
    return g_failWith;
}

} // namespace testsupport
