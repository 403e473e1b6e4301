// The power cut (power_cut.h), and the layer of the system's calls it needs: the calls that
// change a file or a folder come here instead of the C library's (the program's, SQLite's and
// Qt's alike), and are made by the system calls themselves; while a plan is on, each is kept
// with what it changed. The removals go through the plan of the removals (file_removals.h).
#include "power_cut.h"

#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "file_removals.h"

namespace isam::test {
namespace {

// What the process ends with when the power goes.
constexpr int kCutExit = 99;

// The system calls themselves.
int RawOpenAt(int folder, const char* path, int flags, mode_t mode) {
    return static_cast<int>(syscall(SYS_openat, folder, path, flags, mode));
}
ssize_t RawPwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    return syscall(SYS_pwrite64, fd, buffer, size, offset);
}
int RawTruncate(int fd, off_t size) { return static_cast<int>(syscall(SYS_ftruncate, fd, size)); }
int RawRename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}
int RawUnlink(int folder, const char* name, int flags) {
    return static_cast<int>(syscall(SYS_unlinkat, folder, name, flags));
}

// A file or a folder, as the system tells it apart from every other.
struct Key {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const Key&) const = default;
};
Key KeyOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// One change of a file's bytes: its bytes from `offset` put back as `before` and its size put
// back to `size` undo it.
struct BytesChange {
    Key file;
    off_t offset = 0;
    std::string before;
    off_t size = 0;
};

// An entry of a folder: the folder (its descriptor, kept for the undoing) and the name.
struct Entry {
    int folder = -1;
    Key folderKey;
    std::string name;
};

// One change of a folder's entries.
struct EntryChange {
    enum class Kind { Made, Removed, Renamed };
    EntryChange(Kind what, Key named = {}) : kind(what), file(named) {}
    Kind kind;
    Entry at;    // the entry made or removed, or the new name of a rename
    Entry from;  // a rename's old name
    Key file;    // the file made or renamed
    // The file removed, or replaced by the rename (when `kept`): its bytes as the disk kept
    // them, and its mode.
    bool kept = false;
    Key gone;
    std::string bytes;
    mode_t mode = 0;
};

struct Plan {
    std::atomic<bool> on{false};
    int at = 0;
    int seen = 0;
    std::mutex mutex;
    std::vector<BytesChange> bytes;
    std::vector<EntryChange> entries;
    std::map<Key, int> files;    // each file whose bytes changed, open for the undoing
    std::map<Key, int> folders;  // each folder whose entries changed (O_PATH)
} gPlan;

// The plan of a stop at a sync (PlanStopAtSync).
struct StopPlan {
    std::atomic<bool> on{false};
    int at = 0;
    int seen = 0;
    std::function<void()> stop;
} gStop;

// Says what cannot be kept, and ends the process: a test that goes on would judge a state no
// disk leaves.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "power cut: %s (errno %d)\n", what, errno);
    std::abort();
}

bool RegularFile(int fd, struct stat& info) {
    return fd > 2 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The descriptor kept for the file open on `fd`: opened again through /proc, without the
// flags of `fd` (an append-only one writes nowhere else).
int FileOf(int fd, const struct stat& info) {
    const Key key = KeyOf(info);
    const auto found = gPlan.files.find(key);
    if (found != gPlan.files.end()) return found->second;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int own = RawOpenAt(AT_FDCWD, path.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (own < 0) Fail("a file written cannot be opened again to keep its bytes");
    gPlan.files.emplace(key, own);
    return own;
}

std::string BytesAt(int fd, off_t offset, off_t size) {
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("a file's bytes cannot be read");
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

void WriteAll(int fd, const std::string& bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = RawPwrite(fd, bytes.data() + done, bytes.size() - done,
                                    offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("a file's bytes cannot be put back");
        done += static_cast<std::size_t>(n);
    }
}

// Keeps what the bytes [offset, offset + length) and the size `size` of the file open on `fd`
// (whose state is `info`) are before they change; a change from `offset` on with `length` -1
// (a truncation).
void KeepBytes(int fd, const struct stat& info, off_t offset, off_t length, off_t size) {
    const int own = FileOf(fd, info);
    const off_t end = length < 0 ? info.st_size : std::min<off_t>(info.st_size, offset + length);
    gPlan.bytes.push_back(
        {KeyOf(info), offset, offset < end ? BytesAt(own, offset, end - offset) : "", size});
}

// The bytes of the file `key` as the disk kept them: `fd`'s, with each change not yet kept
// undone.
std::string KeptBytes(int fd, const Key& key) {
    struct stat info;
    if (fstat(fd, &info) != 0) Fail("a file removed cannot be looked at");
    std::string bytes = BytesAt(fd, 0, info.st_size);
    for (auto change = gPlan.bytes.rbegin(); change != gPlan.bytes.rend(); ++change) {
        if (change->file != key) continue;
        const auto offset = static_cast<std::size_t>(change->offset);
        if (bytes.size() < offset + change->before.size())
            bytes.resize(offset + change->before.size());
        bytes.replace(offset, change->before.size(), change->before);
        bytes.resize(static_cast<std::size_t>(change->size));
    }
    return bytes;
}

// The folder of `path` (relative to `folder`, as the *at calls take it) and its last part.
Entry EntryOf(int folder, const char* path) {
    const std::string whole(path);
    const std::size_t slash = whole.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    Entry entry;
    entry.name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const int fd = RawOpenAt(folder, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) Fail("a folder changed cannot be opened");
    entry.folderKey = KeyOf(info);
    const auto [kept, made] = gPlan.folders.emplace(entry.folderKey, fd);
    if (!made) close(fd);
    entry.folder = kept->second;
    return entry;
}

// What stands at `entry`, its link not followed.
bool StatOf(const Entry& entry, struct stat& info) {
    return fstatat(entry.folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The bytes and mode of the regular file at `name` of `folder`, as the disk kept them, for an
// entry change that takes it away; the file's kept descriptor, if any, closed.
void KeepRemoved(EntryChange& change, int folder, const char* name) {
    struct stat info;
    if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) return;
    const Key key = KeyOf(info);
    const auto open = gPlan.files.find(key);
    int fd = open != gPlan.files.end() ? open->second
                                       : RawOpenAt(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC |
                                                                     O_NONBLOCK, 0);
    if (fd < 0) Fail("a file removed cannot be read");
    change.kept = true;
    change.bytes = KeptBytes(fd, key);
    change.mode = info.st_mode & 07777;
    change.gone = key;
    // Its changes are in the bytes kept: the file is gone once the removal is kept.
    std::erase_if(gPlan.bytes, [&](const BytesChange& b) { return b.file == key; });
    if (open != gPlan.files.end()) gPlan.files.erase(open);
    close(fd);
}

// The file `key` as the undoing knows it: files brought back come back as new ones.
Key Current(const std::map<Key, Key>& broughtBack, Key key) {
    const auto found = broughtBack.find(key);
    return found != broughtBack.end() ? found->second : key;
}

// Makes the file `entry` anew with `bytes`; its key.
Key BringBack(const Entry& entry, const std::string& bytes, mode_t mode) {
    const int fd = RawOpenAt(entry.folder, entry.name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) Fail("a file removed cannot be brought back");
    WriteAll(fd, bytes, 0);
    close(fd);
    return KeyOf(info);
}

// The cut: every change not kept undone, the files' bytes first, then the folders' entries,
// newest first; then the process ends.
[[noreturn]] void Cut() {
    for (auto change = gPlan.bytes.rbegin(); change != gPlan.bytes.rend(); ++change) {
        const int fd = gPlan.files.at(change->file);
        WriteAll(fd, change->before, change->offset);
        if (RawTruncate(fd, change->size) != 0) Fail("a file's size cannot be put back");
    }
    std::map<Key, Key> broughtBack;
    for (auto change = gPlan.entries.rbegin(); change != gPlan.entries.rend(); ++change) {
        struct stat info;
        const bool names = StatOf(change->at, info) && KeyOf(info) == Current(broughtBack, change->file);
        switch (change->kind) {
            case EntryChange::Kind::Made:
                if (names) RawUnlink(change->at.folder, change->at.name.c_str(), 0);
                break;
            case EntryChange::Kind::Removed:
                if (change->kept && !StatOf(change->at, info))
                    broughtBack[change->gone] = BringBack(change->at, change->bytes, change->mode);
                break;
            case EntryChange::Kind::Renamed:
                if (!names || StatOf(change->from, info)) break;
                RawRename(change->at.folder, change->at.name.c_str(), change->from.folder,
                          change->from.name.c_str(), 0);
                if (change->kept)
                    broughtBack[change->gone] = BringBack(change->at, change->bytes, change->mode);
                break;
        }
    }
    _exit(kCutExit);
}

enum class Sync { File, FileSystem, All };

// A sync the plan counts: the cut when it is the planned one, else made, and what it makes
// durable kept for good.
int Synced(Sync what, int fd, const std::function<int()>& sync) {
    if (gStop.on) {
        struct stat info;
        const bool counted = what == Sync::All ||
                             (fstat(fd, &info) == 0 && (what == Sync::FileSystem ||
                                                        S_ISREG(info.st_mode) ||
                                                        S_ISDIR(info.st_mode)));
        if (counted && ++gStop.seen == gStop.at) {
            gStop.on = false;
            gStop.stop();
        }
    }
    if (!gPlan.on) return sync();
    std::lock_guard lock(gPlan.mutex);
    struct stat info;
    if (what != Sync::All && (fstat(fd, &info) != 0 ||
                              (what == Sync::File && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))))
        return sync();
    if (++gPlan.seen == gPlan.at) Cut();
    const int rc = sync();
    if (rc != 0) return rc;
    const Key key = what == Sync::All ? Key{} : KeyOf(info);
    const auto durable = [&](const Key& of) {
        return what == Sync::All || (what == Sync::FileSystem && of.device == key.device) ||
               (what == Sync::File && of == key);
    };
    std::erase_if(gPlan.bytes, [&](const BytesChange& b) { return durable(b.file); });
    std::erase_if(gPlan.entries, [&](const EntryChange& e) {
        return durable(e.at.folderKey) ||
               (e.kind == EntryChange::Kind::Renamed && durable(e.from.folderKey));
    });
    return rc;
}

// An open: one that truncates a file keeps its bytes, one that makes a file keeps its entry.
int Open(int folder, const char* path, int flags, mode_t mode) {
    if (!gPlan.on || path == nullptr) return RawOpenAt(folder, path, flags, mode);
    std::lock_guard lock(gPlan.mutex);
    struct stat before;
    const bool existed = fstatat(folder, path, &before, AT_SYMLINK_NOFOLLOW) == 0;
    if (existed && S_ISREG(before.st_mode) && (flags & O_TRUNC) != 0 && before.st_size > 0 &&
        (flags & O_ACCMODE) != O_RDONLY) {
        const int fd = RawOpenAt(folder, path, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0);
        if (fd >= 0) {
            KeepBytes(fd, before, 0, -1, before.st_size);
            close(fd);
        }
    }
    const int fd = RawOpenAt(folder, path, flags, mode);
    struct stat made;
    if (fd >= 0 && !existed && (flags & O_CREAT) != 0 && RegularFile(fd, made)) {
        EntryChange change(EntryChange::Kind::Made, KeyOf(made));
        change.at = EntryOf(folder, path);
        gPlan.entries.push_back(std::move(change));
    }
    return fd;
}

// A write of `size` bytes at `offset` (-1: at the descriptor's place).
ssize_t Write(int fd, const void* buffer, std::size_t size, off_t offset) {
    const auto write = [&] {
        return offset < 0 ? syscall(SYS_write, fd, buffer, size)
                          : RawPwrite(fd, buffer, size, offset);
    };
    if (!gPlan.on) return write();
    std::lock_guard lock(gPlan.mutex);
    struct stat info;
    if (RegularFile(fd, info) && size > 0) {
        off_t at = offset;
        if (at < 0)
            at = (fcntl(fd, F_GETFL) & O_APPEND) != 0 ? info.st_size : lseek(fd, 0, SEEK_CUR);
        KeepBytes(fd, info, at, static_cast<off_t>(size), info.st_size);
    }
    return write();
}

int Truncate(int fd, off_t size) {
    if (!gPlan.on) return RawTruncate(fd, size);
    std::lock_guard lock(gPlan.mutex);
    struct stat info;
    if (RegularFile(fd, info)) KeepBytes(fd, info, size, -1, info.st_size);
    return RawTruncate(fd, size);
}

int Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (!gPlan.on || (flags & RENAME_EXCHANGE) != 0)
        return RawRename(fromFolder, from, toFolder, to, flags);
    std::lock_guard lock(gPlan.mutex);
    struct stat moved = {};
    const bool regular =
        fstatat(fromFolder, from, &moved, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(moved.st_mode);
    EntryChange change(EntryChange::Kind::Renamed, KeyOf(moved));
    if (regular && (flags & RENAME_NOREPLACE) == 0) KeepRemoved(change, toFolder, to);
    const int rc = RawRename(fromFolder, from, toFolder, to, flags);
    if (rc == 0 && regular) {
        change.from = EntryOf(fromFolder, from);
        change.at = EntryOf(toFolder, to);
        gPlan.entries.push_back(std::move(change));
    }
    return rc;
}

int Link(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    const int rc = static_cast<int>(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
    if (!gPlan.on || rc != 0) return rc;
    std::lock_guard lock(gPlan.mutex);
    struct stat made;
    if (fstatat(toFolder, to, &made, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(made.st_mode)) {
        EntryChange change(EntryChange::Kind::Made, KeyOf(made));
        change.at = EntryOf(toFolder, to);
        gPlan.entries.push_back(std::move(change));
    }
    return rc;
}

// The removal the plan of the removals makes: a regular file's kept first.
int Unlink(int folder, const char* name, int flags) {
    if (!gPlan.on || (flags & AT_REMOVEDIR) != 0) return RawUnlink(folder, name, flags);
    std::lock_guard lock(gPlan.mutex);
    EntryChange change(EntryChange::Kind::Removed);
    KeepRemoved(change, folder, name);
    const int rc = RawUnlink(folder, name, flags);
    if (rc == 0 && change.kept) {
        change.at = EntryOf(folder, name);
        gPlan.entries.push_back(std::move(change));
    }
    return rc;
}

mode_t ModeOf(int flags, va_list& arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

void PlanPowerCut(int n) {
    std::lock_guard lock(gPlan.mutex);
    gPlan.bytes.clear();
    gPlan.entries.clear();
    gPlan.at = n;
    gPlan.seen = 0;
    gPlan.on = true;
}

void StopPowerCut() {
    std::lock_guard lock(gPlan.mutex);
    gPlan.on = false;
    gPlan.bytes.clear();
    gPlan.entries.clear();
}

void PlanStopAtSync(int n, std::function<void()> stop) {
    gStop.at = n;
    gStop.seen = 0;
    gStop.stop = std::move(stop);
    gStop.on = n > 0;
}

int SyncsCounted() {
    std::lock_guard lock(gPlan.mutex);
    return gPlan.seen;
}

}  // namespace isam::test

// The C library's calls that change files and folders, in the test program: these.
using isam::test::Open;
using isam::test::Rename;
using isam::test::Sync;
using isam::test::Synced;

extern "C" {

int VemlaOpen(const char* path, int flags, ...) __asm__("open");
int VemlaOpen(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = isam::test::ModeOf(flags, arguments);
    va_end(arguments);
    return Open(AT_FDCWD, path, flags, mode);
}
int VemlaOpen64(const char* path, int flags, ...) __asm__("open64");
int VemlaOpen64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = isam::test::ModeOf(flags, arguments);
    va_end(arguments);
    return Open(AT_FDCWD, path, flags, mode);
}
int VemlaOpenAt(int folder, const char* path, int flags, ...) __asm__("openat");
int VemlaOpenAt(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = isam::test::ModeOf(flags, arguments);
    va_end(arguments);
    return Open(folder, path, flags, mode);
}
int VemlaOpenAt64(int folder, const char* path, int flags, ...) __asm__("openat64");
int VemlaOpenAt64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = isam::test::ModeOf(flags, arguments);
    va_end(arguments);
    return Open(folder, path, flags, mode);
}
int VemlaCreat(const char* path, mode_t mode) __asm__("creat");
int VemlaCreat(const char* path, mode_t mode) {
    return Open(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}
int VemlaCreat64(const char* path, mode_t mode) __asm__("creat64");
int VemlaCreat64(const char* path, mode_t mode) {
    return Open(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

ssize_t VemlaWrite(int fd, const void* buffer, size_t size) __asm__("write");
ssize_t VemlaWrite(int fd, const void* buffer, size_t size) {
    return isam::test::Write(fd, buffer, size, -1);
}
ssize_t VemlaPwrite(int fd, const void* buffer, size_t size, off_t offset) __asm__("pwrite");
ssize_t VemlaPwrite(int fd, const void* buffer, size_t size, off_t offset) {
    return isam::test::Write(fd, buffer, size, offset);
}
ssize_t VemlaPwrite64(int fd, const void* buffer, size_t size, off_t offset) __asm__("pwrite64");
ssize_t VemlaPwrite64(int fd, const void* buffer, size_t size, off_t offset) {
    return isam::test::Write(fd, buffer, size, offset);
}
int VemlaFtruncate(int fd, off_t size) __asm__("ftruncate");
int VemlaFtruncate(int fd, off_t size) { return isam::test::Truncate(fd, size); }
int VemlaFtruncate64(int fd, off_t size) __asm__("ftruncate64");
int VemlaFtruncate64(int fd, off_t size) { return isam::test::Truncate(fd, size); }

int VemlaFsync(int fd) __asm__("fsync");
int VemlaFsync(int fd) {
    return Synced(Sync::File, fd, [fd] { return static_cast<int>(syscall(SYS_fsync, fd)); });
}
int VemlaFdatasync(int fd) __asm__("fdatasync");
int VemlaFdatasync(int fd) {
    return Synced(Sync::File, fd, [fd] { return static_cast<int>(syscall(SYS_fdatasync, fd)); });
}
int VemlaSyncfs(int fd) __asm__("syncfs");
int VemlaSyncfs(int fd) {
    return Synced(Sync::FileSystem, fd, [fd] { return static_cast<int>(syscall(SYS_syncfs, fd)); });
}
void VemlaSync() __asm__("sync");
void VemlaSync() {
    Synced(Sync::All, -1, [] { return static_cast<int>(syscall(SYS_sync)); });
}

int VemlaRename(const char* from, const char* to) __asm__("rename");
int VemlaRename(const char* from, const char* to) { return Rename(AT_FDCWD, from, AT_FDCWD, to, 0); }
int VemlaRenameAt(int fromFolder, const char* from, int toFolder, const char* to) __asm__("renameat");
int VemlaRenameAt(int fromFolder, const char* from, int toFolder, const char* to) {
    return Rename(fromFolder, from, toFolder, to, 0);
}
int VemlaRenameAt2(int fromFolder, const char* from, int toFolder, const char* to,
                   unsigned flags) __asm__("renameat2");
int VemlaRenameAt2(int fromFolder, const char* from, int toFolder, const char* to,
                   unsigned flags) {
    return Rename(fromFolder, from, toFolder, to, flags);
}
int VemlaLink(const char* from, const char* to) __asm__("link");
int VemlaLink(const char* from, const char* to) {
    return isam::test::Link(AT_FDCWD, from, AT_FDCWD, to, 0);
}
int VemlaLinkAt(int fromFolder, const char* from, int toFolder, const char* to,
                int flags) __asm__("linkat");
int VemlaLinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return isam::test::Link(fromFolder, from, toFolder, to, flags);
}

// The removals go through their plan first (file_removals.h).
int VemlaUnlink(const char* name) __asm__("unlink");
int VemlaUnlink(const char* name) {
    return isam::test::detail::PlannedRemoval(AT_FDCWD, name, 0, isam::test::Unlink);
}
int VemlaUnlinkAt(int folder, const char* name, int flags) __asm__("unlinkat");
int VemlaUnlinkAt(int folder, const char* name, int flags) {
    return isam::test::detail::PlannedRemoval(folder, name, flags, isam::test::Unlink);
}

}  // extern "C"
