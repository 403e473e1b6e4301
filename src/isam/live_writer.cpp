#include "isam/live_writer.h"

#include <sys/stat.h>

#include "isam/archive_files.h"
#include "isam/open_batch.h"
#include "isam/sync_count.h"

namespace isam::detail {
namespace {

// True when a process holds the write lock of the main database of `db` (SQLite's own look
// of its file, the process's own locks included).
bool WriteLockHeld(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        return false;
    int held = 0;
    return file->pMethods->xCheckReservedLock(file, &held) == SQLITE_OK && held != 0;
}

}  // namespace

bool InThisProcessBatch(const std::string& dataPath) {
    struct stat info;
    return stat(dataPath.c_str(), &info) == 0 &&
           BatchSchema(FileId{info.st_dev, info.st_ino}) != nullptr;
}

bool HeldByAnotherWriter(sqlite3* db, const std::string& dataPath) {
    return db != nullptr && WriteLockHeld(db) && !InThisProcessBatch(dataPath);
}

bool HeldByAnotherWriter(const std::string& dataPath) {
    // A connection without the library's settings, which would read the database: its open
    // only opens the file.
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(dataPath.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                        CountingVfs()) == SQLITE_OK;
    const bool held = opened && HeldByAnotherWriter(db, dataPath);
    sqlite3_close_v2(db);
    return held;
}

}  // namespace isam::detail
