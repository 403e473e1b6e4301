// The "open" system call of SQLite's default VFS, replaced by the library's checked open.
//
// The default VFS opens every file through a system call that a program may replace (SQLite's
// system-call override). The library's replacement opens the one file that a VFS call of this
// thread asks for (CheckedOpen) through OpenBeside (beside_open.h), so that no pipe, link or
// device put at its name is ever waited on or followed, not even between a check and the
// open; the default VFS's other opens (a folder to sync) go on as named. The override is
// checked against the VFS it is given when it is installed: a VFS that lacks it, or that does
// not take it as asked, would open every file unchecked, so the library then opens none
// (counting_vfs.cpp tells it on the standard error at the first open).
#pragma once

#include <sqlite3.h>

#include <string>

namespace isam::detail {

// Installs the checked open into `vfs` (InstallSystemCall): "" when installed, else what
// `vfs` lacks.
std::string InstallCheckedOpen(sqlite3_vfs* vfs);

// Installs `replacement` as the system call `name` of `vfs`, `original` set to the one it
// replaced: "" when installed and read back as installed, else what `vfs` lacks, in an
// Italian sentence naming it (it is not of version 3, it offers no override or no such call,
// or it did not take the replacement).
std::string InstallSystemCall(sqlite3_vfs* vfs, const char* name,
                              sqlite3_syscall_ptr replacement, sqlite3_syscall_ptr& original);

// While it lives, the default VFS's open of `path` on this thread is made by OpenBeside (at
// most `limit` bytes; -1 for no limit), and a refusal noted before it is forgotten.
class CheckedOpen {
public:
    CheckedOpen(const char* path, long long limit);
    ~CheckedOpen();
    CheckedOpen(const CheckedOpen&) = delete;
    CheckedOpen& operator=(const CheckedOpen&) = delete;
};

}  // namespace isam::detail
