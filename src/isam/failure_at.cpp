#include "isam/failure_at.h"

#include <sys/stat.h>

#include <cerrno>

#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "isam/status_map.h"

namespace isam::detail {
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
    NameInTheWay(folder.PathOf(name), WhatStands(entry.st_mode));
    return kFileInTheWay;
}

}  // namespace isam::detail
