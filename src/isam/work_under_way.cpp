#include "isam/work_under_way.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "isam/archive_files.h"
#include "isam/beside_open.h"
#include "isam/isam.h"
#include "isam/record_lock.h"

namespace isam {

namespace {

// Asks the archive's lock file, opened by the rule, whether `held` finds the lock held.
bool AskLockFile(const std::string& name, const std::function<bool(int fd)>& held) {
    const detail::ArchivePaths paths(name);
    const int fd = detail::OpenBeside(paths.locks.c_str(), O_RDONLY, 0666, kMaxLockFileSize);
    if (fd < 0) return false;
    const bool answer = held(fd);
    close(fd);
    return answer;
}

}  // namespace

bool ArchiveWorkUnderWay(const std::string& name) {
    return AskLockFile(name, detail::OpenMarkerHeldExclusively);
}

bool RecordLockHeld(const std::string& name, const std::string& recordId) {
    return AskLockFile(name, [&](int fd) { return detail::RecordLockHeldElsewhere(fd, recordId); });
}

}  // namespace isam
