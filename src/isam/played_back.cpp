/*
 * Remembers databases by device and inode in a mutex-guarded set, so different paths to one file
 * match.
 */
#include "isam/played_back.h"

#include <sys/stat.h>

#include <mutex>
#include <set>

namespace isam::detail {
namespace {

std::mutex gMutex;
std::set<FileId> gPlayedBack;

}  // namespace

void NotePlayedBack(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0) return;
    std::lock_guard lock(gMutex);
    gPlayedBack.insert(FileId{info.st_dev, info.st_ino});
}

bool TakePlayedBack(const FileId& file) {
    std::lock_guard lock(gMutex);
    // Erasing is the test: two notes before one take still answer true once, then false.
    return gPlayedBack.erase(file) > 0;
}

bool TakePlayedBackAt(const std::string& dataPath) {
    struct stat info;
    return stat(dataPath.c_str(), &info) == 0 && TakePlayedBack(FileId{info.st_dev, info.st_ino});
}

}  // namespace isam::detail
