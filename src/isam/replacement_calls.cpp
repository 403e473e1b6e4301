#include "isam/replacement_calls.h"

#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "isam/archive_files.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "isam/status_map.h"

namespace isam {
namespace {

std::atomic<int> gPlannedCall{0};
std::atomic<int> gCallsSeen{0};
std::atomic<bool> gHit{false};
std::atomic<testing::ReplacementFault> gFault{testing::ReplacementFault::Refuse};

int ErrnoStatus(int rc) { return rc == 0 ? kOk : detail::FromErrno(errno); }

}  // namespace

namespace testing {

void PlanReplacementCall(int n, ReplacementFault what) {
    gPlannedCall = n > 0 ? n : 0;
    gFault = what;
    gCallsSeen = 0;
    gHit = false;
}

bool ReplacementCallHit() { return gHit; }

}  // namespace testing

namespace detail {

int ReplacementCall(const std::function<int()>& call) {
    const int planned = gPlannedCall;
    if (planned == 0 || ++gCallsSeen != planned) return call();
    gHit = true;
    using enum testing::ReplacementFault;
    switch (gFault.load()) {
        case Refuse:
            return kDiskError;
        case KillBefore:
            raise(SIGKILL);
            return kDiskError;
        case FailAfterDoing: {
            const int status = call();
            return status == kOk ? kDiskError : status;
        }
        case KillAfterDoing:
            call();
            raise(SIGKILL);
            return kDiskError;
    }
    return call();
}

int RenameCall(const std::string& from, const std::string& to) {
    return ReplacementCall([&] { return ErrnoStatus(rename(from.c_str(), to.c_str())); });
}

int UnlinkCall(const std::string& path) {
    return ReplacementCall([&] { return ErrnoStatus(unlink(path.c_str())); });
}

int SyncFolderCall(const std::string& folder) {
    return ReplacementCall([&] { return SyncDirectoryOf(folder + "/"); });
}

bool Present(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace detail
}  // namespace isam
