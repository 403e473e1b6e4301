#include "isam/beside_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// Notes the refusal and answers -1 with errno set to `error`.
int Refuse(const char* path, FileInTheWay::What what, int error) {
    NoteFileInTheWay(path, what);
    errno = error;
    return -1;
}

FileInTheWay::What KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return FileInTheWay::What::Link;
    if (S_ISDIR(mode)) return FileInTheWay::What::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileInTheWay::What::Device;
    return FileInTheWay::What::Pipe;  // a FIFO or a socket
}

}  // namespace

int OpenBeside(const char* path, int flags, mode_t mode, long long limit) {
    const int fd = open(path, flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return Refuse(path, FileInTheWay::What::Link, ELOOP);
        // A folder opened for writing, a pipe without a reader opened for writing, a device
        // without its driver: what stands there is told as the entry shows it.
        struct stat entry {};
        if ((error == EISDIR || error == ENXIO || error == ENODEV) && lstat(path, &entry) == 0 &&
            !S_ISREG(entry.st_mode))
            return Refuse(path, KindOf(entry.st_mode), ENXIO);
        errno = error;
        return -1;
    }
    struct stat info {};
    FileInTheWay::What what = FileInTheWay::What::None;
    int error = 0;
    if (fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        what = KindOf(info.st_mode);
        error = ENXIO;
    } else if (info.st_nlink == 0) {
        error = ENOENT;  // removed since the open
    } else if (info.st_nlink != 1) {
        what = FileInTheWay::What::SecondName;
        error = EMLINK;
    } else if (limit >= 0 && info.st_size > limit) {
        what = FileInTheWay::What::TooLarge;
        error = EFBIG;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    if (error == 0) return fd;
    close(fd);
    if (what != FileInTheWay::What::None) return Refuse(path, what, error);
    errno = error;
    return -1;
}

int OpenBesideStatus(const std::string& path, int flags, int& fd, long long limit) {
    ForgetRefusedOpen();
    fd = OpenBeside(path.c_str(), flags, 0666, limit);
    if (fd >= 0) return kOk;
    return TakeRefusedOpen() ? kFileInTheWay : FromErrno(errno);
}

}  // namespace isam::detail
