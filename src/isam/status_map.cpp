/*
 * Maps errno values and SQLite result codes to the library's statuses, FromSqlite handing
 * input/output failures on to FromErrno. The errno behind a full disk or an unlisted failure is
 * kept per thread; a later success does not clear it, so it stands until another replaces it or
 * ForgetSystemError runs.
 */
#include "isam/status_map.h"

#include <cerrno>

#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/system_error.h"

namespace isam {
namespace {

thread_local int tSystemError = 0;

}  // namespace

int LastSystemError() { return tSystemError; }

void ForgetSystemError() { tSystemError = 0; }

namespace detail {

int FromErrno(int error) {
    switch (error) {
        case 0: return kOk;
        case ENOSPC:
        case EDQUOT:
            tSystemError = error;
            return kDiskFull;
        case ENOMEM: return kOutOfMemory;
        case ENOENT: return kMissing;
        // An open that follows no link, of a name that is one.
        case ELOOP:
            return kLink;
        case EMFILE:
        case ENFILE: return kTooManyFiles;
        default:
            tSystemError = error;
            return kDiskError;
    }
}

int FromSqlite(int rc, sqlite3* db) {
    // The low byte is the primary code, so extended codes fall in with it: SQLITE_IOERR_READ, 266,
    // gives 10, SQLITE_IOERR.
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return kOk;
        case SQLITE_FULL: return kDiskFull;
        case SQLITE_NOMEM: return kOutOfMemory;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return kBusy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_SCHEMA: return kBadArchive;
        // Without a connection, or with an errno set, the archive is not blamed.
        case SQLITE_ERROR: return db != nullptr && sqlite3_system_errno(db) == 0
                                      ? kBadArchive  // a statement that does not fit the file
                                      : kFailed;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM: {
            // A file beside the database that the library's VFS refused to open.
            if (TakeRefusedOpen()) return kFileInTheWay;
            if (db != nullptr && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
                return kLink;
            const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
            const int status = FromErrno(error);
            if ((rc & 0xFF) == SQLITE_CANTOPEN && status == kMissing) return kMissing;
            // The call failed, so an errno of 0 must not come out as kOk; ENOENT from anything but
            // a failed open is a disk error too.
            return status == kOk || status == kMissing ? kDiskError : status;
        }
        case SQLITE_TOOBIG: return kBadRecord;
        default: return kFailed;
    }
}

}  // namespace detail
}  // namespace isam
