// The library's VFS: every call goes to the default VFS, a link at a file's name refused, a
// file of a folder held through its descriptor kept under that name, never resolved to the
// folder's own (held_folder.h); every file it opens by name (database, journal, super-journal, write-ahead log and its
// shared memory) opened through the checked open (system_open.h: without waiting, and kept
// only when it is a regular file with one name), a super-journal only within what a real one
// holds (super_journal_list.h); a journal to roll back only when it names a super-journal as
// SQLite names one, and no file read as a super-journal unless named as one
// (super_journal_name.h); the files of a dead batch that SQLite looks at while settling a
// journal found by their names in that journal's folder, whatever path the workstation that
// wrote it gave the folder, and the batch's super-journal judged there before any page is
// played back (settling_names.h); syncs and shared locks are counted (sync_count.h), the
// answers are noted for a commit being watched (commit_point.h), and a journal that another
// process removed while settling the same dead batch is taken as settled
// (vanished_journal.h); a hot journal that no batch of the program can have left over its
// database as it is, judged with its batch, is never played back (batch_judge.h); the syncs of
// journals are noted for a commit being watched.
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "isam/archive_files.h"
#include "isam/batch_judge.h"
#include "isam/beside_open.h"
#include "isam/commit_point.h"
#include "isam/fault_hook.h"
#include "isam/file_in_the_way.h"
#include "isam/held_folder.h"
#include "isam/isam.h"
#include "isam/played_back.h"
#include "isam/settling_names.h"
#include "isam/super_journal_list.h"
#include "isam/super_journal_name.h"
#include "isam/sync_count.h"
#include "isam/system_open.h"
#include "isam/vanished_journal.h"

namespace isam {
namespace {

std::atomic<bool> gCounting{false};
std::atomic<std::uint64_t> gSyncs{0};
std::atomic<bool> gCountingReads{false};
std::atomic<std::uint64_t> gReadTransactions{0};

void Count(std::uint64_t syncs) {
    if (gCounting.load(std::memory_order_relaxed)) gSyncs.fetch_add(syncs, std::memory_order_relaxed);
}

constexpr const char* kVfsName = "vemla-counting";
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
// What the default VFS lacks for the checked open (system_open.h); "" when it is installed.
std::string gInstallFault;

// Without the checked open no file is opened: said once, on the standard error.
int RefuseUnchecked() {
    static std::once_flag told;
    std::call_once(told, [] {
        std::fprintf(stderr,
                     "Vemla: nessun archivio viene aperto, perché il programma non può controllare "
                     "i file che SQLite apre: %s.\n",
                     gInstallFault.c_str());
    });
    return SQLITE_CANTOPEN;
}

// True for SQLite's open of a super-journal to read it (the journals a super-journal lists are
// opened as super-journals too: not these) or to write it.
bool IsSuperJournalOpen(const char* name, int flags) {
    return (flags & SQLITE_OPEN_SUPER_JOURNAL) != 0 &&
           !std::string_view(name).ends_with(kJournalEnding);
}

// A super-journal is read whole by SQLite: one larger than any a batch writes is refused. The
// journals a super-journal lists are not bounded.
long long LimitOf(const char* name, int flags) {
    return IsSuperJournalOpen(name, flags) ? detail::kSuperJournalLimit : -1;
}

// True for an open of a super-journal to read it under a name that is no super-journal's (the
// journal that named it changed since its check below): never opened.
bool NotASuperJournal(const char* name, int flags) {
    return (flags & SQLITE_OPEN_CREATE) == 0 && IsSuperJournalOpen(name, flags) &&
           !detail::IsSuperJournal(name);
}

// The bytes of `file` at an offset, as the journal readers take them (false when the read fails).
std::function<bool(char*, std::size_t, long long)> ReaderOf(sqlite3_file* file) {
    return [file](char* buffer, std::size_t amount, long long offset) {
        return file->pMethods->xRead(file, buffer, static_cast<int>(amount), offset) == SQLITE_OK;
    };
}

// Our file, followed in the same allocation by the default VFS's file.
struct CountingFile {
    sqlite3_file base;
    bool syncsFolder;  // the default VFS syncs the folder on the file's first sync
    bool readsWatched;  // a test's failing disk (fault_hook.h)
    bool readsSuper;    // a super-journal opened to be read
    bool isDatabase;    // a main database
    bool isJournal;     // a main database's journal
    const char* name;   // as opened (SQLite keeps it until the close); null for a temporary file
    // The name a file of a dead batch is opened under, in the folder of the journal being
    // settled (settling_names.h); SQLite's own name otherwise.
    char inFolder[1024];
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<CountingFile*>(file) + 1); }

// The database this thread last took a lock on: SQLite locks a database before it looks at
// its hot journal, and plays that journal back under its exclusive lock.
thread_local CountingFile* tLockedDatabase = nullptr;

// The database of the journal `journal` when this thread holds a lock on it, else null.
CountingFile* LockedDatabaseOf(const char* journal) {
    CountingFile* database = tLockedDatabase;
    return database != nullptr && std::string(database->name) + kJournalEnding == journal ? database
                                                                                          : nullptr;
}

// Called when SQLite opened the journal `real` under `name`: true, noted with the journal
// named, for a journal opened to be rolled back (no SQLITE_OPEN_CREATE) that names a file
// that is not named as a super-journal, or that no batch of the program can have left over
// its database as it is (with its batch: batch_judge.h) - judged while SQLite holds the
// database, before it plays a page back; else the batch it names is where SQLite's settling
// looks next (settling_names.h).
bool RefusedJournal(const char* name, sqlite3_file* real, int flags) {
    const bool hot = (flags & SQLITE_OPEN_CREATE) == 0;
    sqlite3_int64 size = 0;
    std::string super;
    if (hot && real->pMethods->xFileSize(real, &size) == SQLITE_OK) {
        super = detail::SuperJournalNamed(size, ReaderOf(real));
    }
    if (detail::RefusedSuperJournal(name, super)) return true;
    const CountingFile* database = hot ? LockedDatabaseOf(name) : nullptr;
    if (database != nullptr && detail::RefusedAsOlderState(name)) return true;
    // SQLite opens a journal for writing, without creating it, to play it back.
    if (database != nullptr && (flags & SQLITE_OPEN_READWRITE) != 0)
        detail::NotePlayedBack(database->name);
    detail::JournalOpened(name, hot, super);
    return false;
}

int Close(sqlite3_file* f) {
    if (tLockedDatabase == reinterpret_cast<CountingFile*>(f)) tLockedDatabase = nullptr;
    if (reinterpret_cast<CountingFile*>(f)->readsSuper) detail::SuperJournalReadClosed();
    return Real(f)->pMethods->xClose(Real(f));
}
// Each answer is noted for the commit being watched, if any (commit_point.h).
int Noted(int rc) {
    detail::NoteDiskCall(rc);
    return rc;
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (reinterpret_cast<CountingFile*>(f)->readsWatched && detail::NextWatchedReadFails()) {
        return Noted(SQLITE_IOERR_READ);
    }
    return Noted(Real(f)->pMethods->xRead(Real(f), buffer, amount, offset));
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return Noted(Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset));
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Noted(Real(f)->pMethods->xTruncate(Real(f), size));
}
int Sync(sqlite3_file* f, int flags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    Count(file->syncsFolder ? 2 : 1);
    file->syncsFolder = false;
    if (file->isJournal && rc == SQLITE_OK) detail::NoteJournalSynced(file->name);
    return Noted(rc);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Noted(Real(f)->pMethods->xFileSize(Real(f), size));
}
int Lock(sqlite3_file* f, int level) {
    // SQLite asks for the shared lock only from no lock: once per transaction.
    if (level == SQLITE_LOCK_SHARED && gCountingReads.load(std::memory_order_relaxed))
        gReadTransactions.fetch_add(1, std::memory_order_relaxed);
    if (reinterpret_cast<CountingFile*>(f)->isDatabase)
        tLockedDatabase = reinterpret_cast<CountingFile*>(f);
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared-memory and memory-map calls exist from versions 2 and 3 of the methods.
bool Has(sqlite3_file* f, int version) { return Real(f)->pMethods->iVersion >= version; }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (!Has(f, 2)) return SQLITE_IOERR;
    // The default VFS opens NAME-shm at the first map (only ever for a write-ahead log that
    // another program left or put beside a database: the library never writes one).
    const char* name = reinterpret_cast<CountingFile*>(f)->name;
    const std::string shm = name != nullptr ? std::string(name) + "-shm" : std::string();
    const detail::CheckedOpen checked(name != nullptr ? shm.c_str() : nullptr, -1);
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (!Has(f, 2)) return SQLITE_IOERR;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    if (Has(f, 2)) Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Has(f, 2) ? Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (Has(f, 3)) return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Has(f, 3) ? Real(f)->pMethods->xUnfetch(Real(f), offset, page) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {3,         Close,      Read,      Write,      Truncate,
                                     Sync,      FileSize,   Lock,      Unlock,     CheckReservedLock,
                                     FileControl, SectorSize, DeviceCharacteristics, ShmMap,
                                     ShmLock,   ShmBarrier, ShmUnmap,  Fetch,      Unfetch};

// SQLite's read of a file of a dead batch it settles (a super-journal, or a journal one lists)
// reaches it in the settled journal's folder: the name it opens under, kept in `file`. False
// when no such file is opened: its name does not fit there, or it is listed by a super-journal
// and is no archive's journal.
bool OpenedInSettlingFolder(CountingFile* file, const char*& name, int flags) {
    std::string inFolder;
    if (name == nullptr ||
        (flags & (SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_CREATE)) != SQLITE_OPEN_SUPER_JOURNAL) {
        return true;
    }
    switch (detail::LookAt(name, inFolder)) {
        case detail::SettlingLook::AsNamed: return true;
        case detail::SettlingLook::NotAJournal: return false;
        case detail::SettlingLook::InFolder:
        case detail::SettlingLook::SuperJournal: break;
    }
    if (inFolder.size() >= sizeof file->inFolder) return false;
    std::memcpy(file->inFolder, inFolder.c_str(), inFolder.size() + 1);
    name = file->inFolder;
    return true;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    file->base.pMethods = nullptr;
    file->readsSuper = false;
    file->isDatabase = false;
    file->isJournal = false;
    if (!gInstallFault.empty()) return RefuseUnchecked();
    if (!OpenedInSettlingFolder(file, name, flags)) return SQLITE_CANTOPEN;
    file->name = name;
    if (name != nullptr && NotASuperJournal(name, flags)) return SQLITE_CANTOPEN;
    int rc;
    {
        const detail::CheckedOpen checked(name, name != nullptr ? LimitOf(name, flags) : -1);
        rc = gReal->xOpen(gReal, name, Real(f), flags, outFlags);
    }
    if (rc != SQLITE_OK && detail::VanishedWhileSettling(name, flags)) {
        if (Real(f)->pMethods != nullptr) Real(f)->pMethods->xClose(Real(f));
        file->base.pMethods = detail::EmptyFile();
        if (outFlags != nullptr) *outFlags = SQLITE_OPEN_READONLY;
        return SQLITE_OK;
    }
    if (rc == SQLITE_OK && name != nullptr && (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 &&
        RefusedJournal(name, Real(f), flags)) {
        Real(f)->pMethods->xClose(Real(f));
        Real(f)->pMethods = nullptr;
        rc = SQLITE_CANTOPEN;
    }
    detail::NoteDiskCall(rc);
    if (Real(f)->pMethods == nullptr) return rc;
    // As the default VFS decides to sync the folder of a journal it creates.
    const int type = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
    file->syncsFolder = (flags & SQLITE_OPEN_CREATE) != 0 && type != 0;
    file->readsWatched = (flags & SQLITE_OPEN_MAIN_DB) != 0 && detail::ReadsWatched(name);
    file->isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr;
    file->isJournal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && name != nullptr;
    file->readsSuper =
        (flags & SQLITE_OPEN_CREATE) == 0 && name != nullptr && IsSuperJournalOpen(name, flags);
    if (file->readsSuper) detail::SuperJournalReadOpened();
    file->base.pMethods = &kMethods;
    return rc;
}

// SQLite's failure `error` for a look at a file of a batch that the library refused (`status`):
// a refusal (kFileInTheWay) stays noted for the failure SQLite answers with it.
int RefusedLook(int status, int error) {
    if (status == kFileInTheWay) {
        const FileInTheWay told = LastFileInTheWay();
        detail::NoteFileInTheWay(told.path.c_str(), told.what);
    }
    return error;
}

// A removal without its folder's sync is SQLite's removal of a settled batch's super-journal
// (a commit removes its own with the folder synced): in the settled journal's folder, and only
// while what stands there is still that batch's (another file put there meanwhile stays).
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    std::string inFolder;
    if (!syncDir) {
        switch (detail::LookAt(name, inFolder)) {
            case detail::SettlingLook::AsNamed:
            case detail::SettlingLook::NotAJournal: break;
            case detail::SettlingLook::SuperJournal: {
                bool theBatchs = false;
                if (const int status = detail::SettlingSuperJournal(inFolder, theBatchs);
                    status != kOk)
                    return RefusedLook(status, SQLITE_IOERR_DELETE);
                if (!theBatchs) return SQLITE_OK;
                name = inFolder.c_str();
                break;
            }
            case detail::SettlingLook::InFolder: name = inFolder.c_str(); break;
        }
    }
    int rc = gReal->xDelete(gReal, name, syncDir);
    if (rc == SQLITE_OK && syncDir) Count(1);
    if (rc == SQLITE_IOERR_DELETE_NOENT && !syncDir && detail::IsSuperJournal(name)) {
        rc = SQLITE_OK;
    }
    detail::NoteRemoval(name, syncDir != 0, rc);
    return rc;
}
// SQLite's look for the super-journal of the journal it settles is where that is judged,
// before any page is played back (settling_names.h).
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    std::string inFolder;
    switch (detail::LookAt(name, inFolder)) {
        case detail::SettlingLook::AsNamed: break;
        case detail::SettlingLook::InFolder: name = inFolder.c_str(); break;
        case detail::SettlingLook::NotAJournal: *out = 0; return SQLITE_OK;
        case detail::SettlingLook::SuperJournal: {
            bool theBatchs = false;
            if (const int status = detail::SettlingSuperJournal(inFolder, theBatchs); status != kOk)
                return RefusedLook(status, SQLITE_IOERR_ACCESS);
            *out = theBatchs ? 1 : 0;
            return SQLITE_OK;
        }
    }
    return gReal->xAccess(gReal, name, flags, out);
}
// True, noted, when a link stands at the file's own name.
bool LinkAtTheName(const char* name) {
    struct stat info;
    if (lstat(name, &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    detail::NoteFileInTheWay(name, FileInTheWay::What::Link);
    return true;
}

// The default VFS answers SQLITE_OK_SYMLINK for a link anywhere in the path, which an open
// with SQLITE_OPEN_NOFOLLOW refuses. Only a link at the file's own name is refused here: the
// folders above it may be reached through links of the user's own (the default VFS opens the
// resolved path with O_NOFOLLOW, so a link put at the name afterwards is refused as well).
// A file of a held folder keeps its name as given (held_folder.h): resolved, it would name the
// folder by the name that another user of the data folder can give another folder, and every
// call SQLite makes on the file and its journals would go there.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    if (InHeldFolder(name)) {
        const std::size_t length = std::strlen(name);
        if (size < 0 || length >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
        std::memcpy(out, name, length + 1);
        return LinkAtTheName(name) ? SQLITE_OK_SYMLINK : SQLITE_OK;
    }
    const int rc = gReal->xFullPathname(gReal, name, size, out);
    if (rc == SQLITE_OK_SYMLINK && !LinkAtTheName(name)) return SQLITE_OK;
    return rc;
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int size, char* out) { gReal->xDlError(gReal, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gReal->xDlSym(gReal, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return gReal->xSleep(gReal, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return gReal->xSetSystemCall(gReal, name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) { return gReal->xGetSystemCall(gReal, name); }
const char* NextSystemCall(sqlite3_vfs*, const char* name) { return gReal->xNextSystemCall(gReal, name); }

}  // namespace

namespace testing {

void StartSyncCount() {
    gSyncs = 0;
    gCounting = true;
}

void StopSyncCount() { gCounting = false; }

std::uint64_t SyncCount() { return gSyncs; }

void StartReadTransactionCount() {
    gReadTransactions = 0;
    gCountingReads = true;
}

void StopReadTransactionCount() { gCountingReads = false; }

std::uint64_t ReadTransactionCount() { return gReadTransactions; }

}  // namespace testing

namespace detail {

const char* CountingVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        gReal = sqlite3_vfs_find(nullptr);
        gInstallFault = detail::InstallCheckedOpen(gReal);
        if (gReal == nullptr) return;
        gVfs = *gReal;
        gVfs.iVersion = 3;
        gVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + gReal->szOsFile;
        gVfs.pNext = nullptr;
        gVfs.zName = kVfsName;
        gVfs.pAppData = nullptr;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        gVfs.xAccess = Access;
        gVfs.xFullPathname = FullPathname;
        gVfs.xDlOpen = DlOpen;
        gVfs.xDlError = DlError;
        gVfs.xDlSym = DlSym;
        gVfs.xDlClose = DlClose;
        gVfs.xRandomness = Randomness;
        gVfs.xSleep = Sleep;
        gVfs.xCurrentTime = CurrentTime;
        gVfs.xGetLastError = GetLastError;
        gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
        gVfs.xSetSystemCall = SetSystemCall;
        gVfs.xGetSystemCall = GetSystemCall;
        gVfs.xNextSystemCall = NextSystemCall;
        sqlite3_vfs_register(&gVfs, 0);
    });
    // Not registered without a default VFS: every open by this name then fails.
    return kVfsName;
}

void CountSync() { Count(1); }

}  // namespace detail
}  // namespace isam
