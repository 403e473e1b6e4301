// A folder's identity and the time of its last change, as one stat of it tells them: a file
// made, renamed or removed in the folder changes it. A file system may keep its times coarser
// than the changes, so an equal state says only that no change was seen.
#pragma once

#include <sys/stat.h>

#include <string>

namespace isam::detail {

struct FolderState {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    bool operator==(const FolderState& other) const {
        return device == other.device && inode == other.inode &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// The folder's state; false (and `state` as it was) when it cannot be looked at.
inline bool StateOf(const std::string& folder, FolderState& state) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return false;
    state = {info.st_dev, info.st_ino, info.st_mtim};
    return true;
}

}  // namespace isam::detail
