#include "isam/kept_layouts.h"

#include <sys/stat.h>

#include <ctime>
#include <map>

namespace isam::detail {
namespace {

// Seconds after its last change from which a layout file's times tell every later change.
constexpr time_t kSettledSeconds = 2;

struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileState& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct KeptLayout {
    FileState state;
    ArchiveMeta meta;
};

std::map<std::string, KeptLayout>& Kept() {
    static std::map<std::string, KeptLayout> kept;
    return kept;
}

}  // namespace

int ReadKeptMeta(const std::string& metaPath, ArchiveMeta& meta) {
    auto& kept = Kept();
    struct stat info;
    // Without its state the file is read, for the status its read answers. The state is the
    // name's own: a link put there is never taken for the file it names.
    if (lstat(metaPath.c_str(), &info) != 0) {
        kept.erase(metaPath);
        return ReadMeta(metaPath, meta);
    }
    const FileState state{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    if (const auto it = kept.find(metaPath); it != kept.end() && it->second.state == state) {
        meta = it->second.meta;
        return kOk;
    }
    // The state is taken before the read: a change made meanwhile makes the next open read again.
    const int status = ReadMeta(metaPath, meta);
    if (status == kOk && state.changed.tv_sec + kSettledSeconds < time(nullptr))
        kept[metaPath] = {state, meta};
    else
        kept.erase(metaPath);
    return status;
}

}  // namespace isam::detail
