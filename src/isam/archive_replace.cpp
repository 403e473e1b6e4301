#include "isam/archive_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "isam/archive_files.h"
#include "isam/handle_table.h"
#include "isam/isam.h"
#include "isam/record_lock.h"
#include "isam/status_map.h"
#include "isam/sync_count.h"
#include "isam/warm_connections.h"

namespace isam {
namespace {

using detail::ArchivePaths;

constexpr char kNewSuffix[] = ".replace~";
constexpr char kOldSuffix[] = ".old~";

int gFailStep = 0;

// Counts the steps of one replacement for the test fault.
class Steps {
public:
    int Next() {
        ++count_;
        return gFailStep > 0 && count_ == gFailStep ? kDiskError : kOk;
    }

private:
    int count_ = 0;
};

// The exclusive use of a target archive, created with an empty lock file when it has none.
struct Claim {
    int fd = -1;
    bool createdLockFile = false;
};

int ClaimTarget(const ArchivePaths& paths, Claim& claim) {
    claim.createdLockFile = !detail::Exists(paths.locks);
    claim.fd = open(paths.locks.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (claim.fd < 0) {
        claim.createdLockFile = false;
        return detail::FromErrno(errno);
    }
    return detail::TakeOpenMarkerExclusively(claim.fd);
}

// The copies are written without a sync each: SyncCopies makes all of them durable at once.
int CopyPlainFile(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return detail::FromErrno(errno);
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const int status = detail::FromErrno(errno);
        close(in);
        return status;
    }
    int status = kOk;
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

// A consistent copy of an archive's database into a new file, through SQLite's backup, so
// that the source is read under its own read lock (a raw read of a database that this
// process also has open would lose that process's locks when its descriptor closes).
int CopyDatabase(const std::string& from, const std::string& to) {
    unlink(to.c_str());
    sqlite3* source = nullptr;
    int status = detail::OpenDatabase(from, source);
    if (status != kOk) return status;
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(to.c_str(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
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
    if (status != kOk) unlink(to.c_str());
    return status;
}

// Brings a source beside its target (`to`, which does not exist): renamed when it is the
// caller's own and on the same file system, else copied by `copy`.
template <typename Copy>
int Bring(const std::string& from, const std::string& to, Sources sources, Copy copy) {
    if (sources == Sources::Move) {
        if (rename(from.c_str(), to.c_str()) == 0) return kOk;
        if (errno != EXDEV) return detail::FromErrno(errno);
    }
    return copy(from, to);
}

// The folders of the targets, each once.
std::vector<std::string> FoldersOf(const std::vector<Replacement>& archives,
                                   const std::vector<Replacement>& files) {
    std::vector<std::string> folders;
    auto add = [&](const std::string& path) {
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    for (const Replacement& r : archives) add(r.target);
    for (const Replacement& r : files) add(r.target);
    return folders;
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

// The renames made so far, undone in reverse order on failure.
class Renames {
public:
    int Move(const std::string& from, const std::string& to, Steps& steps) {
        int status = steps.Next();
        if (status == kOk && rename(from.c_str(), to.c_str()) != 0) {
            status = detail::FromErrno(errno);
        }
        if (status == kOk) done_.push_back({from, to});
        return status;
    }
    // Moves the file aside when it exists.
    int MoveIfPresent(const std::string& from, const std::string& to, Steps& steps) {
        return detail::Exists(from) ? Move(from, to, steps) : kOk;
    }
    void UndoAll() {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            rename(it->second.c_str(), it->first.c_str());
        }
        done_.clear();
    }

private:
    std::vector<std::pair<std::string, std::string>> done_;
};

int CheckSources(const std::vector<Replacement>& archives, const std::vector<Replacement>& files) {
    for (const Replacement& r : archives) {
        const ArchivePaths paths(r.source);
        if (!detail::Exists(paths.data) && !detail::Exists(paths.meta)) return kMissing;
        detail::ArchiveMeta meta;
        if (!detail::Exists(paths.data) || detail::ReadMeta(paths.meta, meta) != kOk) {
            return kBadArchive;
        }
    }
    for (const Replacement& r : files) {
        if (access(r.source.c_str(), R_OK) != 0) return kMissing;
    }
    return kOk;
}

int Replace(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
            Sources sources, std::vector<std::string>& created) {
    Steps steps;
    // The copies (or the moved sources) beside their targets.
    for (const Replacement& r : archives) {
        const ArchivePaths from(r.source), to(r.target);
        for (const std::string& copy : {to.data + kNewSuffix, to.meta + kNewSuffix}) {
            created.push_back(copy);
        }
        int status = steps.Next();
        if (status == kOk) status = Bring(from.data, to.data + kNewSuffix, sources, CopyDatabase);
        if (status == kOk) status = steps.Next();
        if (status == kOk) status = Bring(from.meta, to.meta + kNewSuffix, sources, CopyPlainFile);
        if (status != kOk) return status;
    }
    for (const Replacement& r : files) {
        created.push_back(r.target + kNewSuffix);
        int status = steps.Next();
        if (status == kOk) status = Bring(r.source, r.target + kNewSuffix, sources, CopyPlainFile);
        if (status != kOk) return status;
    }

    const std::vector<std::string> folders = FoldersOf(archives, files);
    int status = steps.Next();
    if (status == kOk) status = SyncCopies(folders);
    if (status != kOk) return status;

    // The old files aside, the copies in their place.
    Renames renames;
    for (const Replacement& r : archives) {
        const ArchivePaths to(r.target);
        const std::string journal = to.data + "-journal";
        for (const std::string* path : {&to.data, &journal, &to.meta}) {
            if (status == kOk) status = renames.MoveIfPresent(*path, *path + kOldSuffix, steps);
        }
        if (status == kOk) status = renames.Move(to.data + kNewSuffix, to.data, steps);
        if (status == kOk) status = renames.Move(to.meta + kNewSuffix, to.meta, steps);
    }
    for (const Replacement& r : files) {
        if (status == kOk) status = renames.MoveIfPresent(r.target, r.target + kOldSuffix, steps);
        if (status == kOk) status = renames.Move(r.target + kNewSuffix, r.target, steps);
    }
    for (const std::string& folder : folders) {
        if (status == kOk) status = detail::SyncDirectoryOf(folder + "/");
    }
    if (status != kOk) {
        renames.UndoAll();
        return status;
    }
    // Every new file is in place: the old ones go.
    for (const Replacement& r : archives) {
        const ArchivePaths to(r.target);
        for (const std::string& path : {to.data, to.data + "-journal", to.meta}) {
            unlink((path + kOldSuffix).c_str());
        }
    }
    for (const Replacement& r : files) unlink((r.target + kOldSuffix).c_str());
    return kOk;
}

}  // namespace

int ReplaceArchives(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
                    Sources sources) {
    std::lock_guard lock(detail::LibraryMutex());
    int status = CheckSources(archives, files);
    if (status != kOk) return status;

    std::vector<Claim> claims;
    claims.reserve(archives.size());
    for (const Replacement& r : archives) {
        if (status != kOk) break;
        status = ClaimTarget(ArchivePaths(r.target), claims.emplace_back());
        if (status == kOk) detail::DropWarm(ArchivePaths(r.target).data);
    }
    std::vector<std::string> created;
    if (status == kOk) status = Replace(archives, files, sources, created);
    for (const std::string& path : created) unlink(path.c_str());
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const ArchivePaths paths(archives[i].target);
        // A lock file made for a target that did not come into being goes again.
        if (claims[i].createdLockFile && !detail::Exists(paths.data)) unlink(paths.locks.c_str());
        if (claims[i].fd >= 0) close(claims[i].fd);
    }
    return status;
}

void FailReplacementStep(int step) { gFailStep = step; }

}  // namespace isam
