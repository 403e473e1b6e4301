// The read-only VFS over a reader's bytes, and the check of an archive held as bytes through it.
#include "isam/archive_in_bytes.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "isam/archive_files.h"
#include "isam/connection_settings.h"
#include "isam/status_map.h"
#include "isam/stored_records.h"

namespace isam {
namespace {

constexpr const char* kVfsName = "vemla-bytes";

// The databases open through the VFS, by the name each connection was opened under.
struct Database {
    const BytesReader* read = nullptr;
    const unsigned char* inMemory = nullptr;  // or the bytes whole, read in place
    std::uint64_t size = 0;
    std::atomic<bool>* failed = nullptr;  // set by a read that failed
};
std::mutex gDatabasesMutex;
std::map<std::string, Database> gDatabases;
std::atomic<std::uint64_t> gNextName{0};

sqlite3_vfs* gDefault = nullptr;  // the VFS of SQLite's temporary files
sqlite3_vfs gVfs;

struct BytesFile {
    sqlite3_file base;
    Database database;
};

int Close(sqlite3_file*) { return SQLITE_OK; }

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    const Database& database = reinterpret_cast<BytesFile*>(f)->database;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    const auto wanted = static_cast<std::size_t>(amount);
    if (database.inMemory != nullptr) {
        const auto at = static_cast<std::uint64_t>(offset);
        done = at >= database.size
                   ? 0
                   : static_cast<std::size_t>(std::min<std::uint64_t>(wanted, database.size - at));
        if (done > 0) std::memcpy(out, database.inMemory + at, done);
        if (done == wanted) return SQLITE_OK;
        std::memset(out + done, 0, wanted - done);
        return SQLITE_IOERR_SHORT_READ;
    }
    while (done < wanted && static_cast<std::uint64_t>(offset) + done < database.size) {
        const std::size_t asked = static_cast<std::size_t>(std::min<std::uint64_t>(
            wanted - done, database.size - static_cast<std::uint64_t>(offset) - done));
        std::size_t got = 0;
        if (!(*database.read)(static_cast<std::uint64_t>(offset) + done, out + done, asked, got)) {
            *database.failed = true;
            return SQLITE_IOERR_READ;
        }
        if (got == 0) break;
        done += std::min(got, asked);
    }
    if (done == wanted) return SQLITE_OK;
    std::memset(out + done, 0, wanted - done);
    return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(reinterpret_cast<BytesFile*>(f)->database.size);
    return SQLITE_OK;
}

int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }

int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 512; }
// Immutable: SQLite takes no lock and looks for no journal beside it.
int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

// A page of bytes held in memory, where it stands (SQLite's "fetch", which it asks for once
// mmap_size is set on the connection); none past the end, which SQLite then reads.
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** page) {
    const Database& database = reinterpret_cast<BytesFile*>(f)->database;
    const auto at = static_cast<std::uint64_t>(offset);
    *page = database.inMemory != nullptr && at + static_cast<std::uint64_t>(amount) <= database.size
                ? const_cast<unsigned char*>(database.inMemory + at)
                : nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 for the fetch of pages held in memory; no shared memory.
const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods methods{};
    methods.iVersion = 3;
    methods.xFetch = Fetch;
    methods.xUnfetch = Unfetch;
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Unlock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    return methods;
}();

// The database registered under `name`, read-only; a temporary file SQLite asks for (it has no
// name) is the default VFS's; any other name opens nothing.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (name == nullptr) return gDefault->xOpen(gDefault, name, file, flags, outFlags);
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0) return SQLITE_CANTOPEN;
    Database database;
    {
        const std::lock_guard lock(gDatabasesMutex);
        const auto found = gDatabases.find(name);
        if (found == gDatabases.end()) return SQLITE_CANTOPEN;
        database = found->second;
    }
    auto* bytes = reinterpret_cast<BytesFile*>(file);
    bytes->database = database;
    bytes->base.pMethods = &kMethods;
    if (outFlags != nullptr) *outFlags = SQLITE_OPEN_READONLY;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }

int Access(sqlite3_vfs*, const char*, int, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    if (static_cast<int>(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
    std::strcpy(out, name);
    return SQLITE_OK;
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return gDefault->xRandomness(gDefault, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) { return gDefault->xSleep(gDefault, microseconds); }
int CurrentTime(sqlite3_vfs*, double* now) { return gDefault->xCurrentTime(gDefault, now); }
int LastError(sqlite3_vfs*, int size, char* out) {
    return gDefault->xGetLastError(gDefault, size, out);
}

// The VFS's name, registered at the first call; nullptr without a default VFS to lean on.
const char* BytesVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        gDefault = sqlite3_vfs_find(nullptr);
        if (gDefault == nullptr) return;
        gVfs = sqlite3_vfs{};
        gVfs.iVersion = 1;
        gVfs.szOsFile = std::max(static_cast<int>(sizeof(BytesFile)), gDefault->szOsFile);
        gVfs.mxPathname = 512;
        gVfs.zName = kVfsName;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        gVfs.xAccess = Access;
        gVfs.xFullPathname = FullPathname;
        gVfs.xRandomness = Randomness;
        gVfs.xSleep = Sleep;
        gVfs.xCurrentTime = CurrentTime;
        gVfs.xGetLastError = LastError;
        sqlite3_vfs_register(&gVfs, 0);
    });
    return gDefault != nullptr ? kVfsName : nullptr;
}

// The reader's database registered under a name of its own while the object lives.
class Registered {
public:
    explicit Registered(const ArchiveInBytes& archive)
        : name_("/vemla-bytes-" + std::to_string(gNextName.fetch_add(1))),
          inMemory_(archive.inMemory != nullptr),
          size_(archive.databaseSize) {
        const std::lock_guard lock(gDatabasesMutex);
        gDatabases[name_] = {&archive.database, archive.inMemory, archive.databaseSize, &failed_};
    }
    ~Registered() {
        const std::lock_guard lock(gDatabasesMutex);
        gDatabases.erase(name_);
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    const std::string& name() const { return name_; }
    bool inMemory() const { return inMemory_; }
    std::uint64_t size() const { return size_; }
    // Whether a read of the reader failed: SQLite may take such a page for a damaged one.
    bool failed() const { return failed_; }

private:
    std::string name_;
    bool inMemory_;
    std::uint64_t size_;
    std::atomic<bool> failed_{false};
};

// A connection on the archive's database, read-only, with the settings of the library's own
// connections that a read depends on.
int OpenBytes(const Registered& database, sqlite3*& db) {
    db = nullptr;
    const char* vfs = BytesVfs();
    if (vfs == nullptr) return kFailed;
    int rc = sqlite3_open_v2(database.name().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             vfs);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        detail::DistrustSchema(db);
        // Pages held in memory are read where they stand (Fetch), the cache used for no other.
        const std::string pragmas =
            "PRAGMA cache_size=-" + std::to_string(detail::kCacheSizeKiB) + ";" +
            (database.inMemory() ? "PRAGMA mmap_size=" + std::to_string(database.size()) + ";"
                                 : std::string());
        rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) return kOk;
    const int status = db == nullptr ? kOutOfMemory : detail::FromSqlite(rc, db);
    sqlite3_close_v2(db);
    db = nullptr;
    return status;
}

}  // namespace

int CheckArchiveBytes(const ArchiveInBytes& archive, int idLength, const std::string& layout,
                      RecordVisitor* visitor) {
    std::vector<FieldSpec> fields;
    if (!ParseLayout(layout, fields)) return kBadLayout;
    detail::ArchiveMeta meta;
    int status = detail::ParseMeta(archive.layoutFile, meta);
    if (status != kOk) return status;
    if (meta.idLength != idLength || meta.fields != fields) return kBadArchive;
    const Registered database(archive);
    sqlite3* db = nullptr;
    status = OpenBytes(database, db);
    if (status == kOk) status = detail::CheckOutsideDatabase(db, meta, visitor, {});
    sqlite3_close_v2(db);
    return database.failed() ? kDiskError : status;
}

}  // namespace isam
