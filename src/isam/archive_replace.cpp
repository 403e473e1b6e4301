#include "isam/archive_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "isam/archive_files.h"
#include "isam/archive_names.h"
#include "isam/beside_open.h"
#include "isam/busy_archive.h"
#include "isam/carried_files.h"
#include "isam/failure_at.h"
#include "isam/file_in_the_way.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/marker_list.h"
#include "isam/record_lock.h"
#include "isam/replacement_calls.h"
#include "isam/replacement_marker.h"
#include "isam/status_map.h"
#include "isam/sync_count.h"
#include "isam/warm_connections.h"

namespace isam {
namespace {

using detail::ArchivePaths;

// Replace's answer when a failure could not put every old file back.
constexpr int kKeepMarker = -1;

// A target archive claimed for the replacement: kOk when no handle anywhere has it open. The
// claim is let go at once: the folder's marker, held from before the first claim, keeps every
// later use of the archive away (ClearOfReplacement), so that the replacement holds no
// descriptor per archive. The lock file is opened as an open of the archive opens it: whatever
// else stands at its name answers kFileInTheWay; `createdLockFile` tells one made here.
int ClaimTarget(const ArchivePaths& paths, bool& createdLockFile) {
    createdLockFile = !detail::Exists(paths.locks);
    int fd = -1;
    int status = detail::OpenBesideStatus(paths.locks, O_RDWR | O_CREAT, fd);
    if (status != kOk) {
        createdLockFile = false;
        return status;
    }
    status = detail::TakeOpenMarkerExclusively(fd);
    close(fd);
    return status;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The new file `to` made anew beside its target, relative to its folder's descriptor: its
// descriptor, or -1 with `status` kLink for a name planted there meanwhile, or the disk's.
int CreateCopy(const std::string& to, const folder::FolderHandle& folder, int& status) {
    if (!folder.open()) {
        status = detail::FromErrno(folder.error());
        return -1;
    }
    const int fd = detail::CreateAnew(folder, NameOf(to));
    if (fd < 0) status = errno == EEXIST ? kLink : detail::FailureAt(folder, NameOf(to), errno);
    return fd;
}

// The copies are written without a sync each: SyncCopies makes all of them durable at once.
// The source is opened as a file beside an archive is: what is not a regular file with one
// name answers kFileInTheWay.
int CopyPlainFile(const std::string& from, const std::string& to) {
    int in = -1;
    int status = detail::OpenBesideStatus(from, O_RDONLY, in);
    if (status != kOk) return status;
    const int out = CreateCopy(to, folder::FolderHandle::Open(detail::FolderOf(to)), status);
    if (out < 0) {
        close(in);
        return status;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            status = detail::FromErrno(errno);
            break;
        }
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                status = detail::FromErrno(errno);
                break;
            }
            done += w;
        }
        if (status != kOk) break;
    }
    close(in);
    if (close(out) != 0 && status == kOk) status = detail::FromErrno(errno);
    return status;
}

// Whether the file named `name` in `folder` is the one open on `fd`.
bool Names(const folder::FolderHandle& folder, const std::string& name, int fd) {
    struct stat named, opened;
    return folder.Stat(name, named) == 0 && fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// A consistent copy of an archive's database into a new file, through SQLite's backup, so
// that the source is read under its own read lock (a raw read of a database that this
// process also has open would lose that process's locks when its descriptor closes). The new
// file is made anew first; SQLite then opens it by its name, and nothing is written unless
// the name still names the file made (SQLite holds its file from its open on).
int CopyDatabase(const std::string& from, const std::string& to) {
    sqlite3* source = nullptr;
    int status = detail::OpenDatabase(from, source);
    if (status != kOk) return status;
    const folder::FolderHandle folder = folder::FolderHandle::Open(detail::FolderOf(to));
    const int made = CreateCopy(to, folder, status);
    if (made < 0) {
        sqlite3_close_v2(source);
        return status;
    }
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(to.c_str(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // Another file put at the name before SQLite opened it is not written.
    if (rc == SQLITE_OK && !Names(folder, NameOf(to), made)) {
        close(made);
        sqlite3_close_v2(target);
        sqlite3_close_v2(source);
        return kLink;
    }
    close(made);
    if (rc == SQLITE_OK) {
        // A new file that no one else opens: no journal and no sync (see SyncCopies).
        rc = sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;",
                          nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(target);
        } else {
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(10);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_OK) rc = finished;
        }
    }
    status = rc == SQLITE_OK ? kOk : detail::FromSqlite(rc, target);
    if (status == kOk && sqlite3_close(target) != SQLITE_OK) status = kDiskError;
    else if (status != kOk) sqlite3_close_v2(target);
    sqlite3_close_v2(source);
    if (status != kOk) folder.Unlink(NameOf(to));
    return status;
}

// Brings a source beside its target (`to`, which does not exist): renamed when it is the
// caller's own and on the same file system, else copied by `copy`.
template <typename Copy>
int Bring(const std::string& from, const std::string& to, Sources sources, Copy copy) {
    if (sources == Sources::Move) {
        const int error = detail::RenameError(from, to);
        if (error == 0) return kOk;
        if (error != EXDEV) return detail::RenameStatus(from, to, error);
    }
    return copy(from, to);
}

// Makes every copy durable with one sync of each folder's file system, instead of one sync
// per file.
int SyncCopies(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return detail::FromErrno(errno);
        detail::CountSync();
        const int rc = syncfs(fd);
        const int error = errno;
        close(fd);
        if (rc != 0) return detail::FromErrno(error);
    }
    return kOk;
}

// What stands at a source's name, judged before anything is copied or moved: kOk; kMissing;
// kFileInTheWay (LastFileInTheWay names it) for what the library opens no file beside an
// archive through (beside_open.h). A database to copy is judged by its entry (a link there is
// in the way) and by SQLite's open of it, which keeps to the same rule: a descriptor opened and
// closed here on a database this process has open would drop this process's locks on it.
int CheckSource(const std::string& path, bool open) {
    if (!open) {
        if (!detail::IsLink(path)) return detail::Exists(path) ? kOk : kMissing;
        detail::NoteFileInTheWay(path.c_str(), FileInTheWay::What::Link);
        return kFileInTheWay;
    }
    int fd = -1;
    const int status = detail::OpenBesideStatus(path, O_RDONLY, fd);
    if (fd >= 0) close(fd);
    return status;
}

int CheckSources(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
                 Sources sources) {
    for (const Replacement& r : archives) {
        const ArchivePaths paths(r.source);
        // The caller's own files, to be moved, are open nowhere else: opened here by the rule.
        const int data = CheckSource(paths.data, sources == Sources::Move);
        if (data == kMissing) return detail::Exists(paths.meta) ? kBadArchive : kMissing;
        if (data != kOk) return data;
        detail::ArchiveMeta meta;
        const int status = detail::ReadMeta(paths.meta, meta);
        if (status == kFileInTheWay) return status;
        if (status != kOk) return kBadArchive;
    }
    for (const Replacement& r : files) {
        const int status = CheckSource(r.source, true);
        if (status != kOk) return status;
    }
    return kOk;
}

// The one folder of every target; "" when they lie in several.
std::string OneFolderOf(const std::vector<Replacement>& archives,
                        const std::vector<Replacement>& files) {
    std::string folder;
    bool several = false;
    auto add = [&](const std::string& path) {
        const std::string own = detail::FolderOf(path);
        if (folder.empty())
            folder = own;
        else if (own != folder)
            several = true;
    };
    for (const Replacement& r : archives) add(r.target);
    for (const Replacement& r : files) add(r.target);
    return several ? std::string() : folder;
}

// The files the replacement changes, in the order they go aside: each archive's database,
// the journal that goes with it, its layout file; then the plain files.
std::vector<detail::ReplacedFile> ReplacedFiles(const std::vector<Replacement>& archives,
                                                const std::vector<Replacement>& files) {
    std::vector<detail::ReplacedFile> replaced;
    const auto add = [&](const std::string& path, bool hasNew) {
        replaced.push_back({NameOf(path), detail::Present(path), hasNew});
    };
    for (const Replacement& r : archives) {
        const ArchivePaths to(r.target);
        add(to.data, true);
        add(to.journal, false);
        add(to.meta, true);
    }
    for (const Replacement& r : files) add(r.target, true);
    return replaced;
}

// Brings every new file durable beside its target, records the replacement in the marker,
// then renames: kOk once every new file is durable in place.
int Replace(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
            Sources sources, const std::string& folder, detail::ReplacementMarker& marker,
            std::vector<std::string>& created) {
    // The copies (or the moved sources) beside their targets.
    for (const Replacement& r : archives) {
        const ArchivePaths from(r.source), to(r.target);
        for (const std::string& copy : {to.data + kNewEnding, to.meta + kNewEnding}) {
            created.push_back(copy);
        }
        int status = detail::ReplacementCall(
            [&] { return Bring(from.data, to.data + kNewEnding, sources, CopyDatabase); });
        if (status == kOk) {
            status = detail::ReplacementCall(
                [&] { return Bring(from.meta, to.meta + kNewEnding, sources, CopyPlainFile); });
        }
        if (status != kOk) return status;
    }
    for (const Replacement& r : files) {
        created.push_back(r.target + kNewEnding);
        const int status = detail::ReplacementCall(
            [&] { return Bring(r.source, r.target + kNewEnding, sources, CopyPlainFile); });
        if (status != kOk) return status;
    }
    int status = detail::ReplacementCall([&] { return SyncCopies({folder}); });
    if (status != kOk) return status;

    status = marker.Record(ReplacedFiles(archives, files));
    if (status != kOk) return status;
    // From here a kill is finished by the next holder of the marker; a failure puts every old
    // file back.
    status = marker.Forward();
    if (status != kOk) {
        if (marker.Backward() != kOk) return kKeepMarker;
        return status;
    }
    marker.RemoveOld();
    return kOk;
}

}  // namespace

std::string LinkedTarget(const std::vector<Replacement>& archives,
                         const std::vector<Replacement>& files) {
    std::vector<std::string> paths;
    for (const Replacement& r : archives) {
        // The lock file is opened, never renamed: ClaimTarget refuses what stands at its name.
        const ArchivePaths to(r.target);
        for (const std::string& path : {to.data, to.journal, to.meta}) {
            paths.push_back(path);
        }
    }
    for (const Replacement& r : files) paths.push_back(r.target);
    for (const std::string& path : paths) {
        for (const std::string& suffix :
             {std::string(), std::string(kNewEnding), std::string(kOldEnding)}) {
            if (detail::IsLink(path + suffix)) return path + suffix;
        }
    }
    return {};
}

int ReplaceArchives(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
                    Sources sources) {
    std::lock_guard lock(detail::LibraryMutex());
    int status = CheckSources(archives, files, sources);
    if (status != kOk) return status;
    const std::string folder = OneFolderOf(archives, files);
    if (folder.empty()) return kFailed;
    // Three lines of the marker for each archive (ReplacedFiles), one for each plain file.
    if (3 * static_cast<long long>(archives.size()) + static_cast<long long>(files.size()) >
        kMarkerEntryLimit) {
        return kFailed;
    }
    // Only the program's names are recorded: a marker that names anything else is invalid.
    for (const Replacement& r : archives) {
        if (!detail::IsArchiveName(NameOf(r.target))) return kFailed;
    }
    for (const Replacement& r : files) {
        if (!detail::Carried(NameOf(r.target))) return kFailed;
    }
    if (!LinkedTarget(archives, files).empty()) return kLink;

    detail::ReplacementMarker marker(folder);
    status = marker.Take();
    // A replacement an earlier run left is finished first.
    if (status == kOk) status = marker.Finish();
    // Held by another process's replacement of the folder: no one archive.
    if (status != kOk) return detail::NotingBusy(status, {});

    // Which targets had their lock file made by their claim.
    std::vector<bool> madeLockFile;
    madeLockFile.reserve(archives.size());
    for (const Replacement& r : archives) {
        if (status != kOk) break;
        bool made = false;
        status = detail::NotingBusy(ClaimTarget(ArchivePaths(r.target), made), r.target);
        madeLockFile.push_back(made);
        if (status == kOk) detail::DropWarm(ArchivePaths(r.target).data);
    }
    std::vector<std::string> created;
    if (status == kOk) status = Replace(archives, files, sources, folder, marker, created);
    // Old files that could not all be put back: the marker stays with every new file, and the
    // next holder finishes the replacement.
    const bool keepMarker = status == kKeepMarker;
    if (keepMarker) status = kDiskError;
    // The marker goes before what the replacement left, so that a kill meanwhile never
    // finishes a replacement that was undone.
    if (!keepMarker && (marker.Remove() == kOk || marker.Gone())) {
        for (const std::string& path : created) {
            if (detail::IsRegularFile(path)) detail::UnlinkError(path);
        }
    }
    for (std::size_t i = 0; i < madeLockFile.size(); ++i) {
        const ArchivePaths paths(archives[i].target);
        // A lock file made for a target that did not come into being goes again.
        if (madeLockFile[i] && !detail::Exists(paths.data)) detail::UnlinkError(paths.locks);
    }
    return status;
}

int TargetsFree(const std::vector<Replacement>& archives) {
    std::lock_guard lock(detail::LibraryMutex());
    for (const Replacement& r : archives) {
        const ArchivePaths paths(r.target);
        int fd = -1;
        if (!detail::Exists(paths.locks) ||
            detail::OpenBesideStatus(paths.locks, O_RDWR, fd) != kOk)
            continue;
        const int status = detail::TakeOpenMarkerExclusively(fd);
        close(fd);
        if (status == kBusy) return detail::NotingBusy(kBusy, r.target);
    }
    return kOk;
}

bool ReplacementPending(const std::string& folder) {
    return detail::Present(folder + "/" + detail::kReplacementMarkerName);
}

int CompleteReplacement(const std::string& folder) {
    std::lock_guard lock(detail::LibraryMutex());
    return detail::NotingBusy(
        detail::ReplacementMarker::Complete(folder, detail::ReplacementMarker::Needed), {});
}

}  // namespace isam
