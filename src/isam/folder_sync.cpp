/*
 * Cuts the folder out of a path's text and syncs it through a briefly opened descriptor.
 */
#include "isam/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "isam/isam.h"
#include "isam/status_map.h"
#include "isam/sync_count.h"

namespace isam::detail {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int SyncDirectoryOf(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);
    CountSync();
    // EINVAL is how a file system that cannot sync folders answers, so it passes. The status is
    // settled before close can change errno.
    const int status = fsync(fd) == 0 || errno == EINVAL ? kOk : FromErrno(errno);
    close(fd);
    return status;
}

}  // namespace isam::detail
