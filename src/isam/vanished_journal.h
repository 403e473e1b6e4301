// A journal or super-journal that another process removed while this one was settling the
// same dead batch.
//
// After rolling back a hot journal that names a super-journal, SQLite reads the super-journal,
// looks into each journal it lists, and removes the super-journal when none of them names it
// any more. Two processes that roll back two databases of one dead batch at the same instant
// both do so: the second finds the super-journal, or a journal it lists, already gone, and
// SQLite would answer an I/O error for a clean-up that is done. The library's VFS
// (sync_count.h) takes these cases as settled:
//  - a read-only open of a super-journal, or of a journal opened the way SQLite opens the
//    journals a super-journal lists, whose file no longer exists, opens an empty file: an
//    empty list, or a journal that names no super-journal;
//  - the removal of a super-journal that no longer exists succeeds, unless it is a commit's
//    own removal of its super-journal (its commit point, made with the folder synced).
#pragma once

#include <sqlite3.h>

namespace isam::detail {

// True when a failed open of `path` with `flags` is one of the opens above and the file is
// gone: the caller then opens `file` with EmptyFile().
bool VanishedWhileSettling(const char* path, int flags);

// The methods of an empty, read-only file, that needs nothing beyond its sqlite3_file.
const sqlite3_io_methods* EmptyFile();

}  // namespace isam::detail
