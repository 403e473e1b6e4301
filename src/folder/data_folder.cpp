/*
 * Opens folders one path part at a time, refusing a link at each name, and then works on their
 * entries relative to the descriptor held. Open chains Folder, and both go through OpenPart; a
 * failed step yields a handle that is not open but carries the errno, the path and the type of
 * what stands there. One handle owns each descriptor, so handles are moved and never copied.
 * Operations on an entry test its name first and return an errno, except OpenFile, which returns a
 * descriptor and sets errno.
 */
#include "folder/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace folder {
namespace {

// O_NOFOLLOW guards only the last part of a path, which is why the parts below the root are opened
// one plain name at a time.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// `path` without the slashes that end it, which would make the kernel follow a link there.
std::string WithoutEndingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The size test keeps the root itself: "/data//" becomes "/data", and "//" becomes "/".
    return path;
}

// The open of a folder refused what stands at its name: what that is is told by looking at
// the name itself (its file type in `standing`, 0 when it was not seen), and a link, which the
// open refuses as "not a folder", is answered as ELOOP.
int FolderError(int parent, const char* name, int error, mode_t& standing) {
    struct stat info {};
    standing = 0;
    // Another process may have put a folder at the name since the open failed; then `standing`
    // stays 0 and the first error is returned.
    if ((error == ENOTDIR || error == ELOOP) &&
        fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode)) {
        standing = info.st_mode & S_IFMT;
        if (S_ISLNK(info.st_mode)) return ELOOP;
    }
    return error;
}

// The folder `name` in `parent` (a descriptor; AT_FDCWD for a path), made first when missing
// and `make`: its descriptor, or -1 with errno set (ELOOP for a link) and what stands at the
// name in `standing` (FolderError).
int OpenPart(int parent, const std::string& name, bool make, mode_t& standing) {
    standing = 0;
    int fd = openat(parent, name.c_str(), kFolderFlags);
    if (fd < 0 && errno == ENOENT && make) {
        // EEXIST means that the name appeared after the first open. The second open then decides
        // whether it is a folder that may be used.
        if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        fd = openat(parent, name.c_str(), kFolderFlags);
    }
    // The errno of the open is passed in by value, because the fstatat in FolderError can
    // overwrite it.
    if (fd < 0) errno = FolderError(parent, name.c_str(), errno, standing);
    return fd;
}

}  // namespace

bool PlainEntryName(const std::string& name) {
    // A NUL is refused because c_str() would end there: a name of "a", NUL, "b" would reach the
    // kernel as "a".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) close(fd_);
}

// The source is left at -1, so its destructor closes nothing. Its error may still be 0, which
// Folder allows for.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      standing_(other.standing_),
      path_(std::move(other.path_)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    // Without this test a move onto itself would close the descriptor and then keep its dead
    // number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        standing_ = other.standing_;
        path_ = std::move(other.path_);
    }
    return *this;
}

FolderHandle FolderHandle::Open(const std::string& root, const std::vector<std::string>& parts,
                                bool make) {
    const std::string rootPath = WithoutEndingSlashes(root.empty() ? std::string(".") : root);
    mode_t standing = 0;
    // The root is never made, even with `make`: only the parts below it are.
    const int fd = OpenPart(AT_FDCWD, rootPath, false, standing);
    FolderHandle folder(fd, fd < 0 ? errno : 0, rootPath, standing);
    for (const std::string& part : parts) {
        if (!folder.open()) break;
        // The child is opened through the parent's descriptor before the assignment closes that
        // parent.
        folder = folder.Folder(part, make);
    }
    return folder;
}

FolderHandle FolderHandle::OpenAsNamed(const std::string& path) {
    const std::string named = path.empty() ? std::string(".") : path;
    // No O_NOFOLLOW here, and the path is opened with its ending slashes; only the stored path
    // loses them.
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return FolderHandle(fd, fd < 0 ? errno : 0, WithoutEndingSlashes(named));
}

FolderHandle FolderHandle::Folder(const std::string& name, bool make) const {
    const std::string path = PathOf(name);
    // A failed parent passes on its own error and path, so failedAt() names the folder that failed
    // first. EBADF replaces the 0 of a handle never opened or moved from, which would read as
    // success.
    if (!open()) return FolderHandle(-1, error_ != 0 ? error_ : EBADF, path_);
    if (!PlainEntryName(name)) return FolderHandle(-1, EINVAL, path);
    mode_t standing = 0;
    const int fd = OpenPart(fd_, name, make, standing);
    return FolderHandle(fd, fd < 0 ? errno : 0, path, standing);
}

std::string FolderHandle::PathOf(const std::string& name) const {
    return path_ == "/" ? "/" + name : path_ + "/" + name;
}

int FolderHandle::OpenFile(const std::string& name, int flags, mode_t mode) const {
    if (!PlainEntryName(name)) {
        errno = EINVAL;
        return -1;
    }
    // A handle that is not open passes -1, which gives EBADF; it differs from AT_FDCWD, so the
    // name is not looked up in the current folder.
    return openat(fd_, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
}

int FolderHandle::Rename(const std::string& from, const std::string& to) const {
    if (!PlainEntryName(from) || !PlainEntryName(to)) return EINVAL;
    // A file already standing at `to` is replaced in one step, so its name is at no moment
    // missing.
    return renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 ? 0 : errno;
}

int FolderHandle::Unlink(const std::string& name) const {
    if (!PlainEntryName(name)) return EINVAL;
    return unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno;
}

int FolderHandle::RemoveFolder(const std::string& name) const {
    if (!PlainEntryName(name)) return EINVAL;
    return unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int FolderHandle::RemoveTree(const std::string& name) const {
    const FolderHandle inside = Folder(name);
    if (!inside.open()) return inside.error();
    const int first = inside.RemoveContent();
    // Tried even when an entry could not be removed. The entry's error is then the one returned,
    // as it explains the ENOTEMPTY that follows here.
    const int removed = RemoveFolder(name);
    return first != 0 ? first : removed;
}

int FolderHandle::RemoveContent() const {
    int first = 0;
    for (const std::string& entry : Entries()) {
        struct stat info {};
        int error = Stat(entry, info);
        // RemoveTree and RemoveContent call each other, with one descriptor held per level of
        // nesting. A folder swapped for a link after the Stat is refused by the open in
        // RemoveTree.
        if (error == 0) error = S_ISDIR(info.st_mode) ? RemoveTree(entry) : Unlink(entry);
        if (first == 0) first = error;
    }
    return first;
}

bool FolderHandle::Names(const std::string& name, const FolderHandle& folder) const {
    struct stat named {}, held {};
    // Device and inode together identify a folder; an inode number alone may recur on another file
    // system.
    return folder.open() && Stat(name, named) == 0 && fstat(folder.fd_, &held) == 0 &&
           S_ISDIR(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

int FolderHandle::MakeFolder(const std::string& name, mode_t mode) const {
    if (!PlainEntryName(name)) return EINVAL;
    // A folder that already exists is an error here (EEXIST), unlike in OpenPart.
    return mkdirat(fd_, name.c_str(), mode) == 0 ? 0 : errno;
}

int FolderHandle::Stat(const std::string& name, struct stat& info) const {
    if (!PlainEntryName(name)) return EINVAL;
    return fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

std::vector<std::string> FolderHandle::Entries() const {
    std::vector<std::string> names;
    // A descriptor of its own: the listing moves its offset, and closedir closes it.
    const int fd = open() ? openat(fd_, ".", kFolderFlags) : -1;
    if (fd < 0) return names;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        // fdopendir takes over the descriptor only when it succeeds, so after a failure it is
        // closed here.
        close(fd);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

int FolderHandle::Sync() const { return fsync(fd_) == 0 ? 0 : errno; }

}  // namespace folder
