// Mounts of a child process's own (ChildProcess), so that a test can show a restore or a
// backup meeting a folder it may not write, or a full disk, as the system answers them - also
// where the tests run as root, whom a folder's permissions never refuse. The child leaves the
// machine's mount table for a copy of its own (as root, or in a user namespace of its own where
// the machine lets one be made), in which nothing propagates back: a folder made read-only, or
// a small memory disk put at a folder's name, is so for the child alone, and is gone with it.
//
//   ChildProcess child([&](ChildProcess& self) {
//       if (!OwnMounts() || !MountReadOnly(folder)) return self.Send(kNoMounts);
//       ...
//   });
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace private_mounts {

inline bool WriteTo(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return written;
}

}  // namespace private_mounts

// Gives the calling process (a forked child, single-threaded) a mount table of its own; false
// where the machine allows none.
inline bool OwnMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        private_mounts::WriteTo("/proc/self/setgroups", "deny");
        if (!private_mounts::WriteTo("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !private_mounts::WriteTo("/proc/self/gid_map", gid + " " + gid + " 1"))
            return false;
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The folder, read-only for this process (EROFS to every write in it).
inline bool MountReadOnly(const std::string& folder) {
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// An empty memory disk of `bytes` (whole pages) at the folder's name for this process.
inline bool MountSmallDisk(const std::string& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}
