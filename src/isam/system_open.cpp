/*
 * Puts OpenCall in place of a VFS's open call and steers one path per thread through OpenBeside.
 * InstallCheckedOpen swaps the call and keeps the replaced one in gSystemOpen; a CheckedOpen then
 * names the path for as long as it lives, and OpenCall compares each open with it. Installation
 * has to come first, because until then the VFS does not reach OpenCall.
 */
#include "isam/system_open.h"

#include <sys/types.h>

#include <cstring>

#include "isam/beside_open.h"
#include "isam/file_in_the_way.h"

namespace isam::detail {
namespace {

using SystemOpen = int (*)(const char*, int, int);
SystemOpen gSystemOpen = nullptr;
// Holds the caller's pointer, not a copy: the path must outlive its CheckedOpen.
thread_local const char* tChecked = nullptr;
thread_local long long tCheckedLimit = -1;

int OpenCall(const char* path, int flags, int mode) {
    if (tChecked != nullptr && std::strcmp(path, tChecked) == 0)
        return OpenBeside(path, flags, static_cast<mode_t>(mode), tCheckedLimit);
    return gSystemOpen(path, flags, mode);
}

}  // namespace

std::string InstallSystemCall(sqlite3_vfs* vfs, const char* name,
                              sqlite3_syscall_ptr replacement, sqlite3_syscall_ptr& original) {
    original = nullptr;
    if (vfs == nullptr) return "SQLite non ha un VFS predefinito";
    const std::string quoted = std::string("il VFS \"") + vfs->zName + "\"";
    if (vfs->iVersion < 3 || vfs->xGetSystemCall == nullptr || vfs->xSetSystemCall == nullptr)
        return quoted + " non permette di sostituire le sue chiamate di sistema";
    original = vfs->xGetSystemCall(vfs, name);
    if (original == nullptr)
        return quoted + " non ha la chiamata di sistema \"" + name + "\"";
    if (vfs->xSetSystemCall(vfs, name, replacement) != SQLITE_OK ||
        vfs->xGetSystemCall(vfs, name) != replacement) {
        return quoted + " non ha accettato la chiamata di sistema \"" + name +
               "\" del programma";
    }
    return {};
}

std::string InstallCheckedOpen(sqlite3_vfs* vfs) {
    const auto checked = reinterpret_cast<sqlite3_syscall_ptr>(OpenCall);
    sqlite3_syscall_ptr original = nullptr;
    // On a second install the original read back is OpenCall itself; storing it would make
    // OpenCall call itself without end.
    std::string fault = InstallSystemCall(vfs, "open", checked, original);
    // Installed once per process: the original is the default VFS's own call.
    if (fault.empty() && original != checked) gSystemOpen = reinterpret_cast<SystemOpen>(original);
    return fault;
}

CheckedOpen::CheckedOpen(const char* path, long long limit) {
    ForgetRefusedOpen();
    tChecked = path;
    tCheckedLimit = limit;
}

// Clears the path instead of restoring an earlier one, so two of these on one thread must not
// overlap.
CheckedOpen::~CheckedOpen() {
    tChecked = nullptr;
    tCheckedLimit = -1;
}

}  // namespace isam::detail
