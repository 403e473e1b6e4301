#include "isam/replacement_marker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "isam/archive_files.h"
#include "isam/archive_replace.h"
#include "isam/busy_wait.h"
#include "isam/carried_files.h"
#include "isam/isam.h"
#include "isam/replacement_calls.h"
#include "isam/status_map.h"
#include "isam/warm_connections.h"

namespace isam::detail {
namespace {

constexpr char kMarkerName[] = ".archives-replacing~";
constexpr char kHeading[] = "vemla replacement 1";
constexpr char kJournal[] = "-journal";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ErrnoStatus(int rc) { return rc == 0 ? kOk : FromErrno(errno); }

thread_local BadMarker tBadMarker;

// Answers kBadMarker, keeping what is wrong for LastBadMarker.
int Bad(const std::string& marker, BadMarker::Fault fault, std::string entry = {}) {
    tBadMarker = {fault, marker, std::move(entry)};
    return kBadMarker;
}

// Whether a recorded entry may be renamed in the folder: a plain name there, of an archive's
// file (a journal exactly when no new file takes its place) or of a carried plain file.
bool Recordable(const ReplacedFile& file) {
    const std::string& name = file.name;
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return false;
    }
    if (EndsWith(name, std::string(".ISD") + kJournal)) return !file.hasNew;
    if (!file.hasNew) return false;
    for (const char* part : {".ISD", ".ISM", ".ISF"}) {
        if (EndsWith(name, part)) return true;
    }
    return Carried(name);
}

// The names of the folder's entries.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

// Whether a file is left by a replacement: a new file not yet in place, an old one aside.
bool LeftByReplacement(const std::string& name) {
    return EndsWith(name, kNewSuffix) || EndsWith(name, kOldSuffix);
}

// The new file whose coming decides whether the entry goes aside: its own, or for a journal
// its database's.
std::string Trigger(const ReplacedFile& file) {
    if (file.hasNew) return file.name + kNewSuffix;
    return file.name.substr(0, file.name.size() - (sizeof kJournal - 1)) + kNewSuffix;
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
    // The marker held must be the one the folder names: another holder may have removed it
    // between this open and the lock.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Never waiting on a pipe or a device put in its place, which is no marker.
        int status = ReplacementCall([&] {
            fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            return fd_ >= 0 ? kOk : FromErrno(errno);
        });
        struct stat kind;
        if (fd_ < 0) {
            const bool other = lstat(path_.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode);
            return other ? Bad(path_, BadMarker::Fault::NotRegular) : status;
        }
        if (fstat(fd_, &kind) != 0 || !S_ISREG(kind.st_mode)) {
            close(fd_);
            fd_ = -1;
            return Bad(path_, BadMarker::Fault::NotRegular);
        }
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
        const bool namedHeld = fstat(fd_, &held) == 0 && lstat(path_.c_str(), &named) == 0 &&
                                held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (namedHeld && status == kOk) return kOk;
        // A marker made by an open that answered an error goes again, unless it holds a
        // replacement to finish.
        if (namedHeld && ReadRecorded() == kOk && files_.empty()) UnlinkError(path_);
        close(fd_);
        fd_ = -1;
        if (status != kOk) return status;
    }
    return kBusy;
}

int ReplacementMarker::ReadRecorded() {
    files_.clear();
    // Read only up to the largest marker a replacement writes: a larger one, sparse or not,
    // is refused before its bytes fill the memory.
    struct stat info;
    if (fstat(fd_, &info) != 0) return FromErrno(errno);
    if (info.st_size > kMarkerLimit) return Bad(path_, BadMarker::Fault::TooLarge);
    std::string content;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FromErrno(errno);
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
        if (at > kMarkerLimit) return Bad(path_, BadMarker::Fault::TooLarge);
    }
    std::string_view rest = content;
    std::string_view line;
    const auto next = [&] {
        if (rest.empty()) return false;
        const std::size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return true;
    };
    // An empty marker, or one whose writing was cut short (it ends with its heading again),
    // records nothing: no file was renamed under it.
    if (!next() || line != kHeading) return kOk;
    std::vector<ReplacedFile> files;
    std::string firstBad;
    bool valid = true;
    while (next()) {
        if (line == kHeading) {
            if (!valid) return Bad(path_, BadMarker::Fault::BadEntry, firstBad);
            files_ = std::move(files);
            return kOk;
        }
        const bool flags = line.size() >= 4 && line[1] == ' ' && line[3] == ' ' &&
                           (line[0] == '0' || line[0] == '1') && (line[2] == '0' || line[2] == '1');
        const bool recordable =
            flags && Recordable(files.emplace_back(ReplacedFile{std::string(line.substr(4)),
                                                                line[0] == '1', line[2] == '1'}));
        if (valid && !recordable) firstBad = flags ? line.substr(4) : line;
        valid = valid && recordable;
    }
    return kOk;
}

int ReplacementMarker::Record(const std::vector<ReplacedFile>& files) {
    std::string content = std::string(kHeading) + "\n";
    for (const ReplacedFile& file : files) {
        content += std::string(file.hadOld ? "1" : "0") + " " + (file.hasNew ? "1" : "0") + " " +
                   file.name + "\n";
    }
    content += std::string(kHeading) + "\n";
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
        const std::string target = Path(file.name), old = target + kOldSuffix;
        if (!Present(Path(Trigger(file))) || !Present(target) || Present(old)) continue;
        const int status = RenameCall(target, old);
        if (status != kOk) return status;
    }
    for (const ReplacedFile& file : files_) {
        const std::string target = Path(file.name), fresh = target + kNewSuffix;
        if (!file.hasNew || !Present(fresh)) continue;
        const int status = RenameCall(fresh, target);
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
        const std::string target = Path(file->name), old = target + kOldSuffix,
                          fresh = target + kNewSuffix;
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
        const std::string old = Path(file.name) + kOldSuffix;
        if (IsRegularFile(old)) UnlinkCall(old);
    }
}

int ReplacementMarker::Sweep() {
    int first = kOk;
    for (const std::string& name : Entries(folder_)) {
        if (!LeftByReplacement(name) || !IsRegularFile(Path(name))) continue;
        int status = kOk;
        if (EndsWith(name, kOldSuffix)) {
            const std::string target = Path(name.substr(0, name.size() - (sizeof kOldSuffix - 1)));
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
    // A new file that is not a regular one (a link, a folder, a pipe) is never put in place:
    // nothing of the replacement is renamed or removed.
    for (const ReplacedFile& file : files_) {
        const std::string fresh = file.name + kNewSuffix;
        if (file.hasNew && Present(Path(fresh)) && !IsRegularFile(Path(fresh))) {
            return Bad(path_, BadMarker::Fault::NewNotRegular, fresh);
        }
    }
    if (!files_.empty()) {
        // No handle anywhere may have one of the archives open while their files move.
        std::vector<std::unique_ptr<ExclusiveUse>> uses;
        for (const ReplacedFile& file : files_) {
            if (!EndsWith(file.name, ".ISD")) continue;
            const ArchivePaths paths(Path(file.name.substr(0, file.name.size() - 4)));
            status = uses.emplace_back(std::make_unique<ExclusiveUse>())->Acquire(paths);
            if (status != kOk) return status;
            DropWarm(paths.data);
        }
        status = Forward();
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

int ReplacementMarker::Remove() { return UnlinkCall(path_); }

bool ReplacementMarker::Gone() const { return !Present(path_); }

}  // namespace isam::detail

namespace isam {

BadMarker LastBadMarker() { return detail::tBadMarker; }

}  // namespace isam
