// The folders of the shared data folder reached through descriptors, so that no link that
// another user puts in the folder, even while the program works, ever leads a write outside
// it. A folder is opened from its root one part at a time with O_DIRECTORY | O_NOFOLLOW, and
// every file inside it is created, opened, renamed, removed or looked at relative to the
// folder's descriptor (openat, renameat, unlinkat, mkdirat, fstatat): a name is never looked
// up again from the root. Plain POSIX, no Qt, so that the indexed-file library's replacement
// of archives uses it too; platform/data_folder_files.h writes whole files through it.
//
// Still reached by name: the folders above an archive, which SQLite resolves by name when it
// opens a database. Only the archive's own name stands in the shared folder, and it is opened
// without following a link and kept only as a regular file with one name (isam/beside_open.h);
// the folders above it are the installation's, which a user of the folder cannot replace (a
// data folder that the user reaches through a link of his own works, as he chose it).
//
//   folder::FolderHandle images = folder::FolderHandle::Open("/data", {"Immagini", "2026"});
//   if (!images.open()) ... images.error() (ELOOP: a link), images.failedAt() names the part
//   const int fd = images.OpenFile("page.jpg", O_WRONLY | O_CREAT | O_EXCL);
//   images.Rename("page.jpg.tmp~", "page.jpg");
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace folder {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder `root` (the path as it is up to its last part, which is never followed: a
    // link there is refused), then each of `parts` below it in turn, never followed, each
    // made when missing and `make`. Not open when any of them cannot be reached: error()
    // says why (ELOOP a link, ENOTDIR not a folder, ENOENT missing, or the disk's) and
    // failedAt() names the folder that failed. Parts are plain names ("", "." and ".." and a
    // "/" in them are refused as EINVAL).
    static FolderHandle Open(const std::string& root, const std::vector<std::string>& parts = {},
                             bool make = false);
    // The folder `path` as its path names it, links in it followed: a folder outside the data
    // folder that the user chose (a backup's destination), from which its files are then
    // reached as from any other.
    static FolderHandle OpenAsNamed(const std::string& path);
    // The folder `name` inside this one, as Open does for one part.
    FolderHandle Folder(const std::string& name, bool make = false) const;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return error_; }
    // Not open for what stands at the name of failedAt(), which is no folder: its file type
    // (S_IFLNK, S_IFREG, S_IFIFO, ...); 0 otherwise.
    mode_t standing() const { return standing_; }
    // The path of this folder (when open), or of the one that could not be reached.
    const std::string& path() const { return path_; }
    const std::string& failedAt() const { return path_; }
    // `path()` + "/" + name.
    std::string PathOf(const std::string& name) const;

    // The descriptor of the file `name` opened with `flags` (O_NOFOLLOW, O_CLOEXEC and
    // O_NOCTTY always added), or -1 with errno set. O_NONBLOCK is the caller's choice.
    int OpenFile(const std::string& name, int flags, mode_t mode = 0666) const;
    // 0, or the errno of the failure. The names are in this folder.
    int Rename(const std::string& from, const std::string& to) const;
    int Unlink(const std::string& name) const;
    int RemoveFolder(const std::string& name) const;
    int MakeFolder(const std::string& name, mode_t mode = 0777) const;
    // Removes the folder `name` with everything in it, each entry relative to its own
    // folder's descriptor: a link inside is removed, never followed. 0, or the first errno.
    int RemoveTree(const std::string& name) const;
    // Removes everything inside this folder as RemoveTree does, the folder itself left: 0, or
    // the first errno.
    int RemoveContent() const;
    // True when the entry `name` of this folder is the folder `folder` holds (not a link to it,
    // nor another put at the name).
    bool Names(const std::string& name, const FolderHandle& folder) const;
    // The entry itself (a link is not followed): 0, or the errno.
    int Stat(const std::string& name, struct stat& info) const;
    // The names of the folder's entries, without "." and "..".
    std::vector<std::string> Entries() const;
    // Makes the folder's entries durable: 0, or the errno.
    int Sync() const;

private:
    FolderHandle(int fd, int error, std::string path, mode_t standing = 0)
        : fd_(fd), error_(error), standing_(standing), path_(std::move(path)) {}

    int fd_ = -1;
    int error_ = 0;
    mode_t standing_ = 0;
    std::string path_;
};

// Whether a name is one plain entry of a folder: not empty, ".", ".." nor holding a "/".
bool PlainEntryName(const std::string& name);

}  // namespace folder
