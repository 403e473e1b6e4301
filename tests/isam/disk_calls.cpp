/*
 * Puts wrappers over four entries of SQLite's default VFS, each of which counts the call, may run
 * a test's step and goes on to the saved original. A file opened through Open gets kMethods as its
 * method table while its own is kept in gMethods, so later calls on it pass here too, until Close.
 * Two plans work side by side: gPlan sees writes, truncations, syncs, creating opens and removals,
 * the gAny variables also the calls that only look. DiskCallShim fills the saved pointers, so it
 * has to exist before the files are opened.
 */
#include "disk_calls.h"

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "call_plan.h"
#include "isam/sync_count.h"
#include "power_cut.h"

namespace isam::test {
namespace {

CallPlan gPlan;

// The plan of PlanAnyCall: calls come from every thread that works on a file.
std::atomic<int> gAnyAt{0};
std::atomic<int> gAnySeen{0};
std::atomic<bool> gAnyHit{false};
std::function<void()> gAnyFirst;

// Counts one call of any kind: the planned one runs the test's step first.
void AnyCall() {
    const int at = gAnyAt.load();
    // The atomic increment gives each call its own number, so one thread alone matches: with 3
    // planned, the third call runs the step and the fourth, even one made by the step itself,
    // passes. With no plan nothing is counted.
    if (at <= 0 || ++gAnySeen != at) return;
    gAnyHit = true;
    if (gAnyFirst) gAnyFirst();
}

sqlite3_vfs* gVfs = nullptr;
int (*gOpen)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;
int (*gDelete)(sqlite3_vfs*, const char*, int) = nullptr;
int (*gAccess)(sqlite3_vfs*, const char*, int, int*) = nullptr;
int (*gFullPathname)(sqlite3_vfs*, const char*, int, char*) = nullptr;
std::mutex gMutex;
std::map<sqlite3_file*, const sqlite3_io_methods*> gMethods;  // each counted file's own

const sqlite3_io_methods* Own(sqlite3_file* f) {
    // Before the lock is taken, since the step may use counted files itself and gMutex is not
    // recursive. A file missing from gMethods makes at() throw.
    AnyCall();
    std::lock_guard lock(gMutex);
    return gMethods.at(f);
}

// Runs one disk call as planned; `error` is what a failing one answers.
template <class Call>
int Step(int error, Call call) {
    return gPlan.Step(SQLITE_OK, call, [error] { return error; });
}

int Close(sqlite3_file* f) {
    // Looked up before the entry is erased, as Own could not find it afterwards.
    const sqlite3_io_methods* own = Own(f);
    {
        std::lock_guard lock(gMutex);
        gMethods.erase(f);
    }
    return own->xClose(f);
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Own(f)->xRead(f, b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Own is called inside the lambda, so a write refused without being made is not counted by
    // AnyCall; Open and Delete count theirs first.
    return Step(SQLITE_IOERR_WRITE, [&] { return Own(f)->xWrite(f, b, n, o); });
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Step(SQLITE_IOERR_TRUNCATE, [&] { return Own(f)->xTruncate(f, size); });
}
int Sync(sqlite3_file* f, int flags) {
    return Step(SQLITE_IOERR_FSYNC, [&] { return Own(f)->xSync(f, flags); });
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Own(f)->xFileSize(f, size); }
int Lock(sqlite3_file* f, int level) { return Own(f)->xLock(f, level); }
int Unlock(sqlite3_file* f, int level) { return Own(f)->xUnlock(f, level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Own(f)->xCheckReservedLock(f, out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Own(f)->xFileControl(f, op, arg); }
int SectorSize(sqlite3_file* f) { return Own(f)->xSectorSize(f); }
int DeviceCharacteristics(sqlite3_file* f) { return Own(f)->xDeviceCharacteristics(f); }
int ShmMap(sqlite3_file* f, int r, int s, int e, void volatile** out) {
    return Own(f)->xShmMap(f, r, s, e, out);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Own(f)->xShmLock(f, o, n, flags); }
void ShmBarrier(sqlite3_file* f) { Own(f)->xShmBarrier(f); }
int ShmUnmap(sqlite3_file* f, int d) { return Own(f)->xShmUnmap(f, d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return Own(f)->xFetch(f, o, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Own(f)->xUnfetch(f, o, p); }

// Version 3 tells SQLite that the shared-memory and mapping entries are there, so the file's own
// table must have them as well.
const sqlite3_io_methods kMethods = {3,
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
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    AnyCall();
    f->pMethods = nullptr;  // as a refused open leaves it
    const auto open = [&] { return gOpen(vfs, name, f, flags, out); };
    // The flag decides, not whether the file is already there: other opens never reach gPlan.
    const int rc = (flags & SQLITE_OPEN_CREATE) ? Step(SQLITE_CANTOPEN, open) : open();
    // Null means nothing was opened. Wrapping kMethods again would record it as the file's own
    // table, and Read would call itself.
    if (f->pMethods != nullptr && f->pMethods != &kMethods) {
        if (rc != SQLITE_OK) {  // refused after it was made: closed as SQLite would not
            f->pMethods->xClose(f);
            f->pMethods = nullptr;
            return rc;
        }
        std::lock_guard lock(gMutex);
        gMethods[f] = f->pMethods;
        f->pMethods = &kMethods;
    }
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    AnyCall();
    return Step(SQLITE_IOERR_DELETE, [&] { return gDelete(vfs, name, syncDir); });
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    AnyCall();
    return gAccess(vfs, name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    AnyCall();
    return gFullPathname(vfs, name, size, out);
}

}  // namespace

DiskCallShim::DiskCallShim() {
    // Below the library's own VFS, which makes its calls through the default one: what it
    // sees of a failing call is what it would see of a failing disk.
    detail::CountingVfs();
    // The VFS object is changed in place, so everyone who uses it comes through the wrappers. One
    // shim at a time: a second would save Open as gOpen, and Open would call itself.
    gVfs = sqlite3_vfs_find(nullptr);
    gOpen = gVfs->xOpen;
    gDelete = gVfs->xDelete;
    gAccess = gVfs->xAccess;
    gFullPathname = gVfs->xFullPathname;
    gVfs->xOpen = Open;
    gVfs->xDelete = Delete;
    gVfs->xAccess = Access;
    gVfs->xFullPathname = FullPathname;
}

DiskCallShim::~DiskCallShim() {
    // Both plans end before the originals return. Files still open keep kMethods and their entries
    // in gMethods.
    StopDiskCalls();
    PlanAnyCall(0, {});
    gVfs->xOpen = gOpen;
    gVfs->xDelete = gDelete;
    gVfs->xAccess = gAccess;
    gVfs->xFullPathname = gFullPathname;
}

void PlanDiskCall(int n, AtCall what, std::function<void()> first) {
    if (what == AtCall::CutPower) {
        // Started and switched off at once, so that disk calls are not counted while PlanPowerCut
        // counts syncs; `first` plays no part here.
        gPlan.Start(0, what);
        gPlan.on = false;
        PlanPowerCut(n);
        return;
    }
    gPlan.Start(n, what, std::move(first));
}

void StopDiskCalls() {
    // Only `on` is cleared, so DiskCallHit still answers afterwards.
    gPlan.on = false;
    StopPowerCut();
}

bool DiskCallHit() { return gPlan.hit; }

void PlanAnyCall(int n, std::function<void()> first) {
    // Zero first and n last: a call arriving in between finds no plan, not a half-replaced step or
    // an old count.
    gAnyAt = 0;
    gAnyFirst = std::move(first);
    gAnySeen = 0;
    gAnyHit = false;
    gAnyAt = n;
}

bool AnyCallHit() { return gAnyHit; }

}  // namespace isam::test
