// A second workstation's view of a shared folder: the same folder reached under another path,
// with something else (a decoy folder) at the path the first workstation gave it - as two
// machines mounting one share at two places, each with a folder of its own where the other
// mounts it.
//
// Called in a child process (ChildProcess), which then plays the second workstation. Where
// the machine allows it the child gets a private mount namespace and bind mounts, so that
// the first workstation and the test keep their view; elsewhere the folders are renamed for
// every process.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

enum class AnotherPath { BindMount, Renamed, Failed };

namespace another_path_detail {

inline bool WriteFile(const char* path, const std::string& text) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return false;
    const bool written = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && written;
}

// A mount namespace of this process's own: as root, or as the root of a user namespace.
inline bool PrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteFile("/proc/self/setgroups", "deny");
        if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the other processes.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace another_path_detail

// Makes `folder` reachable at `other` (an empty folder) and puts `decoy` at `folder`: for
// this process alone (BindMount), or for every process by renames (Renamed: `folder` then
// lies at `other` for the test too).
inline AnotherPath ReachUnderAnotherPath(const std::string& folder, const std::string& other,
                                         const std::string& decoy) {
    if (another_path_detail::PrivateMounts() &&
        mount(folder.c_str(), other.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
        mount(decoy.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
        return AnotherPath::BindMount;
    }
    std::error_code error;
    std::filesystem::remove(other, error);
    if (std::rename(folder.c_str(), other.c_str()) != 0 ||
        std::rename(decoy.c_str(), folder.c_str()) != 0)
        return AnotherPath::Failed;
    return AnotherPath::Renamed;
}
