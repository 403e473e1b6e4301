// Translation of SQLite result codes and errno values into the library's statuses.
#pragma once

#include <sqlite3.h>

namespace isam::detail {

// Status of an errno value: 11 disk full, 12 out of memory, 13 missing, 18 too many open
// files, 14 any other input/output failure.
int FromErrno(int error);

// Status of a failed SQLite call on `db` (which may be null); kOk for SQLITE_OK/ROW/DONE;
// kFileInTheWay when it failed on a file that the library's VFS refused (file_in_the_way.h).
int FromSqlite(int rc, sqlite3* db);

}  // namespace isam::detail
