/*
 * Recognises the open of a journal that has vanished and supplies SQLite file methods that act as
 * a file of zero bytes. The methods use nothing of their file argument, so one constant table
 * serves every such file and Close has nothing to release.
 */
#include "isam/vanished_journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace isam::detail {
namespace {

int Close(sqlite3_file*) { return SQLITE_OK; }
int Read(sqlite3_file*, void* buffer, int amount, sqlite3_int64) {
    if (amount <= 0) return SQLITE_OK;
    // SQLite requires the unread part of a short read to be zeroed; here that is the whole buffer.
    std::memset(buffer, 0, static_cast<std::size_t>(amount));
    return SQLITE_IOERR_SHORT_READ;
}
int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int Sync(sqlite3_file*, int) { return SQLITE_OK; }
int FileSize(sqlite3_file*, sqlite3_int64* size) {
    *size = 0;
    return SQLITE_OK;
}
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* out) {
    *out = 0;
    return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 512; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1: no shared memory, no memory map.
const sqlite3_io_methods kEmpty = {
    1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

bool VanishedWhileSettling(const char* path, int flags) {
    // SQLite opens a super-journal, and the journals it lists, read-only as super-journals.
    constexpr int kSettlingOpen = SQLITE_OPEN_READONLY | SQLITE_OPEN_SUPER_JOURNAL;
    // CREATE is in the mask but not in the expected value, so an open that may create the file
    // never matches.
    if (path == nullptr || (flags & (kSettlingOpen | SQLITE_OPEN_CREATE)) != kSettlingOpen) {
        return false;
    }
    // Only ENOENT counts: a file that access cannot reach for another reason keeps its error.
    return access(path, F_OK) != 0 && errno == ENOENT;
}

const sqlite3_io_methods* EmptyFile() { return &kEmpty; }

}  // namespace isam::detail
