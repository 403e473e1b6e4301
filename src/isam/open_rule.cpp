#include "isam/open_rule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "isam/look_again.h"
#include "folder/data_folder.h"

namespace isam {

FileInTheWay::What WhatStands(mode_t mode) {
    if (S_ISLNK(mode)) return FileInTheWay::What::Link;
    if (S_ISDIR(mode)) return FileInTheWay::What::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileInTheWay::What::Device;
    return FileInTheWay::What::Pipe;  // a FIFO or a socket
}

namespace {

OpenAnswer Refused(FileInTheWay::What what) {
    OpenAnswer opened;
    opened.inTheWay = what;
    return opened;
}

OpenAnswer Failed(int error) {
    OpenAnswer opened;
    opened.error = error;
    return opened;
}

}  // namespace

OpenAnswer OpenByRule(int folder, const char* name, int flags, mode_t mode, long long limit,
                      Links links) {
    // Within a folder reached by its descriptor, a name never leads out of it.
    if (folder != AT_FDCWD && !folder::PlainEntryName(name)) return Failed(EINVAL);
    const bool refuseLinks = links == Links::Refused;
    const int fd =
        openat(folder, name,
               flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (refuseLinks ? O_NOFOLLOW : 0), mode);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP && refuseLinks) return Refused(FileInTheWay::What::Link);
        // A folder opened for writing, a pipe without a reader opened for writing, a device
        // without its driver: what stands there is told as the entry shows it.
        struct stat entry {};
        if ((error == EISDIR || error == ENXIO || error == ENODEV) &&
            fstatat(folder, name, &entry, refuseLinks ? AT_SYMLINK_NOFOLLOW : 0) == 0 &&
            !S_ISREG(entry.st_mode))
            return Refused(WhatStands(entry.st_mode));
        return Failed(error);
    }
    struct stat info {};
    OpenAnswer opened;
    if (fstat(fd, &info) != 0) {
        opened.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        opened.inTheWay = WhatStands(info.st_mode);
    } else if (refuseLinks && info.st_nlink == 0) {
        opened.error = ENOENT;  // removed since the open
        opened.vanished = true;
    } else if (refuseLinks && info.st_nlink != 1) {
        opened.inTheWay = FileInTheWay::What::SecondName;
    } else if (limit >= 0 && info.st_size > limit) {
        opened.inTheWay = FileInTheWay::What::TooLarge;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        opened.error = errno;
    } else {
        opened.fd = fd;
        return opened;
    }
    close(fd);
    return opened;
}

OpenAnswer OpenByRuleLookingAgain(int folder, const char* name, int flags, mode_t mode,
                                  long long limit, Links links) {
    OpenAnswer opened;
    LookAgain(kVanishedLooks, [&] {
        opened = OpenByRule(folder, name, flags, mode, limit, links);
        return !opened.vanished;
    });
    return opened;
}

}  // namespace isam
