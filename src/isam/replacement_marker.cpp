#include "isam/replacement_marker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "isam/archive_files.h"
#include "isam/archive_names.h"
#include "isam/busy_wait.h"
#include "isam/isam.h"
#include "isam/look_again.h"
#include "isam/open_rule.h"
#include "isam/replacement_calls.h"
#include "isam/status_map.h"
#include "isam/warm_connections.h"

namespace isam::detail {
namespace {

constexpr const char* kMarkerName = kReplacementMarkerName;
// How often the marker is looked for again when another holder removed it as it was taken.
constexpr int kMarkerLooks = 100;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ErrnoStatus(int rc) { return rc == 0 ? kOk : FromErrno(errno); }

// The names of the folder's entries.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

// Whether a file is left by a replacement: a new file not yet in place, an old one aside, of a
// file a replacement renames. A user's file of the same ending is not.
bool LeftByReplacement(std::string_view name) {
    for (const std::string_view suffix :
         {std::string_view(kNewEnding), std::string_view(kOldEnding)}) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return ReplaceableFile(name.substr(0, name.size() - suffix.size()));
    }
    return false;
}

// The new file whose coming decides whether the entry goes aside: its own, or for a journal
// its database's.
std::string Trigger(const ReplacedFile& file) {
    if (file.hasNew) return file.name + kNewEnding;
    return file.name.substr(0, file.name.size() - (sizeof kJournalEnding - 1)) + kNewEnding;
}

// What the marker's open found in its place, in the marker's own words.
BadMarker::Fault FaultOf(FileInTheWay::What inTheWay) {
    switch (inTheWay) {
        case FileInTheWay::What::SecondName:
            return BadMarker::Fault::SecondName;
        case FileInTheWay::What::TooLarge:
            return BadMarker::Fault::TooLarge;
        default:
            return BadMarker::Fault::NotRegular;
    }
}

}  // namespace

ReplacementMarker::ReplacementMarker(std::string folder)
    : folder_(std::move(folder)), path_(folder_ + "/" + kMarkerName) {}

ReplacementMarker::~ReplacementMarker() {
    if (fd_ >= 0) close(fd_);
}

bool ReplacementMarker::Needed(const std::string& folder) {
    for (const std::string& name : Entries(folder)) {
        if (name == kMarkerName || LeftByReplacement(name)) return true;
    }
    return false;
}

int ReplacementMarker::Take() {
    dir_ = folder::FolderHandle::Open(folder_);
    if (!dir_.open()) return StatusOfError(dir_.error());
    // The marker held must be the one the folder names: another holder may have removed it
    // between this open and the lock, and it is looked for again then.
    int answer = kBusy;
    LookAgain(kMarkerLooks, [&] {
        answer = TakeOnce();
        return answer != kLookAgain;
    });
    return answer == kLookAgain ? static_cast<int>(kBusy) : answer;
}

int ReplacementMarker::TakeOnce() {
    // By the one open rule: never through a link, never waiting on a pipe or a device put in
    // its place, never a file with another name or larger than any marker, which is no marker
    // and is neither emptied nor written.
    OpenAnswer opened;
    int status = ReplacementCall([&] {
        opened = OpenByRule(dir_.fd(), kMarkerName, O_RDWR | O_CREAT, 0666, kMarkerLimit);
        return opened.error == 0 ? kOk : FromErrno(opened.error);
    });
    fd_ = opened.fd;
    // One with no name left is the one another holder removed since this open: looked for
    // again.
    if (opened.vanished) return kLookAgain;
    if (opened.inTheWay != FileInTheWay::What::None)
        return MarkerFault(path_, FaultOf(opened.inTheWay));
    if (fd_ < 0) return status;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    if (fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        if (status == kOk) status = errno == EAGAIN || errno == EACCES ? kBusy : FromErrno(errno);
        close(fd_);
        fd_ = -1;
        return status;
    }
    struct stat held, named;
    const bool namedHeld = fstat(fd_, &held) == 0 && dir_.Stat(kMarkerName, named) == 0 &&
                           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    if (namedHeld && status == kOk) return kOk;
    // A marker made by an open that answered an error goes again, unless it holds a
    // replacement to finish.
    if (namedHeld && ReadRecorded() == kOk && files_.empty()) dir_.Unlink(kMarkerName);
    close(fd_);
    fd_ = -1;
    return status != kOk ? status : kLookAgain;
}

int ReplacementMarker::ReadRecorded() { return ReadMarker(fd_, path_, files_); }

int ReplacementMarker::CheckNew(const std::string& name) const {
    struct stat info;
    if (dir_.Stat(name, info) != 0 || !S_ISREG(info.st_mode)) {
        return MarkerFault(path_, BadMarker::Fault::NewNotRegular, name);
    }
    if (info.st_nlink != 1) return MarkerFault(path_, BadMarker::Fault::NewSecondName, name);
    return kOk;
}

int ReplacementMarker::Record(const std::vector<ReplacedFile>& files) {
    // What a later open would refuse to read is not written.
    if (static_cast<long long>(files.size()) > kMarkerEntryLimit) return kFailed;
    const std::string content = MarkerText(files);
    if (static_cast<long long>(content.size()) > kMarkerLimit) return kFailed;
    int status = ReplacementCall([&] {
        if (ftruncate(fd_, 0) != 0) return FromErrno(errno);
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = pwrite(fd_, content.data() + done, content.size() - done,
                                     static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return FromErrno(errno);
            done += static_cast<std::size_t>(n);
        }
        return static_cast<int>(kOk);
    });
    if (status == kOk) status = ReplacementCall([&] { return ErrnoStatus(fsync(fd_)); });
    if (status == kOk) status = SyncFolderCall(folder_);
    if (status == kOk) files_ = files;
    return status;
}

int ReplacementMarker::Forward() {
    // Every old file aside whose new one is still to come, then every new one in place.
    for (const ReplacedFile& file : files_) {
        const std::string target = Path(file.name), old = target + kOldEnding;
        if (!Present(Path(Trigger(file))) || !Present(target) || Present(old)) continue;
        const int status = RenameCall(target, old);
        if (status != kOk) return status;
    }
    for (const ReplacedFile& file : files_) {
        const std::string target = Path(file.name), fresh = target + kNewEnding;
        if (!file.hasNew || !Present(fresh)) continue;
        int status = RenameCall(fresh, target);
        // What came into place is what was looked at before (Finish), unless another file was
        // swapped in meanwhile: that one goes back (Backward) and is refused.
        if (status == kOk && CheckNew(file.name) != kOk) {
            status = MarkerFault(path_, LastBadMarker().fault, file.name + kNewEnding);
        }
        if (status != kOk) return status;
    }
    return SyncFolderCall(folder_);
}

int ReplacementMarker::Backward() {
    int first = kOk;
    const auto keep = [&first](int status) {
        if (first == kOk) first = status;
        return status;
    };
    for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
        const std::string target = Path(file->name), old = target + kOldEnding,
                          fresh = target + kNewEnding;
        // The new file in place goes back beside it: the old one aside, or none at all.
        const bool newInPlace = Present(target) && (Present(old) || (!file->hadOld && file->hasNew));
        if (newInPlace) {
            const int status = file->hasNew && !Present(fresh) ? RenameCall(target, fresh)
                                                               : UnlinkCall(target);
            if (keep(status) != kOk) continue;
        }
        if (Present(old)) keep(RenameCall(old, target));
    }
    keep(SyncFolderCall(folder_));
    return first;
}

void ReplacementMarker::RemoveOld() {
    for (const ReplacedFile& file : files_) {
        const std::string old = Path(file.name) + kOldEnding;
        if (IsRegularFile(old)) UnlinkCall(old);
    }
}

int ReplacementMarker::Sweep() {
    int first = kOk;
    for (const std::string& name : Entries(folder_)) {
        struct stat info;
        if (!LeftByReplacement(name) || dir_.Stat(name, info) != 0 || !S_ISREG(info.st_mode)) continue;
        int status = kOk;
        // An old file is put back only when it is one (a file with another name is not).
        if (EndsWith(name, kOldEnding) && info.st_nlink == 1) {
            const std::string target = Path(name.substr(0, name.size() - (sizeof kOldEnding - 1)));
            status = Present(target) ? UnlinkCall(Path(name)) : RenameCall(Path(name), target);
        } else {
            status = UnlinkCall(Path(name));
        }
        if (first == kOk) first = status;
    }
    return first;
}

int ReplacementMarker::Finish() {
    int status = ReadRecorded();
    if (status != kOk) return status;
    // A new file that is not a regular one with one name (a link, a hard link, a folder, a
    // pipe) is never put in place: nothing of the replacement is renamed or removed.
    for (const ReplacedFile& file : files_) {
        const std::string fresh = file.name + kNewEnding;
        if (!file.hasNew || !Present(Path(fresh))) continue;
        status = CheckNew(fresh);
        if (status != kOk) return status;
    }
    if (!files_.empty()) {
        // No handle anywhere may have one of the archives open while their files move: each
        // claim is let go at once, as the marker held keeps every later use away
        // (ClearOfReplacement).
        for (const ReplacedFile& file : files_) {
            if (!EndsWith(file.name, kDataEnding)) continue;
            const ArchivePaths paths(
                Path(file.name.substr(0, file.name.size() - (sizeof kDataEnding - 1))));
            ExclusiveUse use;
            status = use.Acquire(paths);
            if (status != kOk) return status;
            DropWarm(paths.data);
        }
        status = Forward();
        // A new file swapped in during the renames: every old file back, the marker kept.
        if (status == kBadMarker) Backward();
        if (status != kOk) return status;
        RemoveOld();
    }
    status = Sweep();
    if (status != kOk) return status;
    if (!files_.empty()) {
        files_.clear();
        status = ReplacementCall([&] { return ErrnoStatus(ftruncate(fd_, 0)); });
        if (status == kOk) status = ReplacementCall([&] { return ErrnoStatus(fsync(fd_)); });
    }
    return status;
}

int ReplacementMarker::Complete(const std::string& folder, bool (*needed)(const std::string&)) {
    // Another process's replacement, or its completion, is waited for as a database is.
    return RetryWhileBusy([&] {
        if (!needed(folder)) return static_cast<int>(kOk);
        ReplacementMarker marker(folder);
        int status = marker.Take();
        if (status == kOk) status = marker.Finish();
        if (status == kOk) status = marker.Remove();
        return status;
    });
}

int ReplacementMarker::CompleteBeforeRead(const std::string& archiveName) {
    return Complete(FolderOf(archiveName), [](const std::string& folder) {
        return Present(folder + "/" + kMarkerName);
    });
}

bool ReplacementMarker::Stands(const std::string& archiveName) {
    return ClearOfReplacement(archiveName) != kOk;
}

int ReplacementMarker::Remove() { return UnlinkCall(path_); }

bool ReplacementMarker::Gone() const { return !Present(path_); }

}  // namespace isam::detail
