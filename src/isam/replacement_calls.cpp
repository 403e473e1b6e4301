/*
 * Carries out the renames, removals and folder syncs of a replacement and lets a planned fault
 * strike one of them. RenameCall, UnlinkCall and SyncFolderCall hand their work to
 * ReplacementCall, which counts it against the plan held in the atomics below. RenameError and
 * UnlinkError do the bare work and answer an errno, uncounted.
 */
#include "isam/replacement_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "isam/archive_files.h"
#include "isam/failure_at.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "isam/status_map.h"
#include "folder/data_folder.h"

namespace isam {
namespace {

std::atomic<int> gPlannedCall{0};
std::atomic<int> gCallsSeen{0};
std::atomic<bool> gHit{false};
std::atomic<testing::ReplacementFault> gFault{testing::ReplacementFault::Refuse};


}  // namespace

namespace testing {

// Counting starts afresh here, so n = 1 means the next counted call; zero or less turns the plan
// off.
void PlanReplacementCall(int n, ReplacementFault what) {
    gPlannedCall = n > 0 ? n : 0;
    gFault = what;
    gCallsSeen = 0;
    gHit = false;
}

bool ReplacementCallHit() { return gHit; }

}  // namespace testing

namespace detail {

int StatusOfError(int error) { return error == 0 ? kOk : FromErrno(error); }

int ReplacementCall(const std::function<int()>& call) {
    const int planned = gPlannedCall;
    // Without a plan the counter stays untouched. With n = 3 the first two calls run as usual, the
    // third meets the fault, and the fourth runs as usual again.
    if (planned == 0 || ++gCallsSeen != planned) return call();
    gHit = true;
    using enum testing::ReplacementFault;
    switch (gFault.load()) {
        case Refuse:
            return kDiskError;
        case KillBefore:
            raise(SIGKILL);
            return kDiskError;
        // The work is really done on disk although the caller hears kDiskError; a failure of the
        // call's own keeps its status.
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

int RenameError(const std::string& from, const std::string& to) {
    const std::string folder = FolderOf(to);
    const folder::FolderHandle target = folder::FolderHandle::Open(folder);
    if (!target.open()) return target.error();
    // For "/d/a.x" this gives "a.x"; with no slash, npos + 1 wraps to 0 and the whole string is
    // the name.
    const std::string name = to.substr(to.rfind('/') + 1);
    // A source in the target's folder is named there; another (a restore's own staged file)
    // by its path.
    if (FolderOf(from) == folder) return target.Rename(from.substr(from.rfind('/') + 1), name);
    return renameat(AT_FDCWD, from.c_str(), target.fd(), name.c_str()) == 0 ? 0 : errno;
}

int RenameStatus(const std::string& from, const std::string& to, int error) {
    if (error == 0) return kOk;
    // What stands at the target's name, or at the source's in the same folder, in the way.
    const std::string folder = FolderOf(to);
    const folder::FolderHandle target = folder::FolderHandle::Open(folder);
    // The rename's own error is reported, not the one from reopening the folder.
    if (!target.open()) return StatusOfError(error);
    const int status = FailureAt(target, to.substr(to.rfind('/') + 1), error);
    // The target's name is judged first; the source's is looked at only when nothing blocks the
    // target and both share the folder already open.
    if (status == kFileInTheWay || FolderOf(from) != folder) return status;
    return FailureAt(target, from.substr(from.rfind('/') + 1), error);
}

int RenameCall(const std::string& from, const std::string& to) {
    return ReplacementCall([&] { return RenameStatus(from, to, RenameError(from, to)); });
}

int UnlinkError(const std::string& path) {
    const folder::FolderHandle folder = folder::FolderHandle::Open(FolderOf(path));
    if (!folder.open()) return folder.error();
    return folder.Unlink(path.substr(path.rfind('/') + 1));
}

int UnlinkCall(const std::string& path) {
    return ReplacementCall([&] {
        const folder::FolderHandle folder = folder::FolderHandle::Open(FolderOf(path));
        if (!folder.open()) return StatusOfError(folder.error());
        const std::string name = path.substr(path.rfind('/') + 1);
        const int error = folder.Unlink(name);
        // The descriptor used for the removal also serves to explain its failure, so both concern
        // the same folder.
        return error == 0 ? static_cast<int>(kOk) : FailureAt(folder, name, error);
    });
}

int SyncFolderCall(const std::string& folder) {
    return ReplacementCall([&] { return SyncDirectoryOf(folder + "/"); });
}

bool Present(const std::string& path) {
    struct stat info;
    // Only ENOENT counts as absent: after EACCES, say, the answer is true, so a name that cannot
    // be examined is not taken as free. IsLink and IsRegularFile answer false on any error, so all
    // three need not agree.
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
