#include "isam/file_in_the_way.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "folder/data_folder.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "isam/status_map.h"

namespace isam {
namespace {

thread_local FileInTheWay tInTheWay;
thread_local bool tRefused = false;

}  // namespace

FileInTheWay LastFileInTheWay() { return tInTheWay; }

namespace detail {

void NoteFileInTheWay(const char* path, FileInTheWay::What what,
                      std::vector<std::string> alongside) {
    tInTheWay = {what, path, std::move(alongside)};
    tRefused = true;
}

namespace {

// The failures that what stands at a name can cause (a folder where a file is removed or
// renamed over; an entry a removal may not remove), as against a disk's or a memory's own.
bool OfTheEntry(int error) {
    switch (error) {
        case EISDIR: case ENOTDIR: case ENOTEMPTY: case EEXIST: case EPERM: case EACCES:
        case ENXIO: case ENODEV: case ELOOP: case EBUSY:
            return true;
        default:
            return false;
    }
}

}  // namespace

int FailureAt(const folder::FolderHandle& folder, const std::string& name, int error) {
    struct stat entry {};
    if (!OfTheEntry(error) || folder.Stat(name, entry) != 0 || S_ISREG(entry.st_mode))
        return FromErrno(error);
    // Named for the caller only: no failure of SQLite that follows is taken for it.
    tInTheWay = {WhatStands(entry.st_mode), folder.PathOf(name)};
    return kFileInTheWay;
}

bool TakeRefusedOpen() { return std::exchange(tRefused, false); }

void ForgetRefusedOpen() { tRefused = false; }

}  // namespace detail
}  // namespace isam
