#include "isam/record_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "isam/isam.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// FNV-1a of the id, folded into the positive 31-bit range that every file system's byte
// locks accept.
off_t LockByte(const std::string& recordId) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : recordId) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return static_cast<off_t>(hash % 0x7FFFFFFFull);
}

constexpr off_t kOpenMarker = 0x7FFFFFFF;

int SetLockAt(int fd, off_t byte, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return kOk;
    if (errno == EAGAIN || errno == EACCES) return kNotFound;
    return FromErrno(errno);
}

// Whether another open file description holds a lock on the byte that one of `type` would
// meet.
bool LockHeldAt(int fd, off_t byte, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

int LockRecord(int fd, const std::string& recordId) {
    return SetLockAt(fd, LockByte(recordId), F_WRLCK);
}

int UnlockRecord(int fd, const std::string& recordId) {
    return SetLockAt(fd, LockByte(recordId), F_UNLCK);
}

int HoldOpenMarker(int fd) {
    const int status = SetLockAt(fd, kOpenMarker, F_RDLCK);
    return status == kNotFound ? kBusy : status;
}

int TakeOpenMarkerExclusively(int fd) {
    const int status = SetLockAt(fd, kOpenMarker, F_WRLCK);
    return status == kNotFound ? kBusy : status;
}

bool RecordLockHeldElsewhere(int fd, const std::string& recordId) {
    return LockHeldAt(fd, LockByte(recordId), F_WRLCK);
}

bool OpenMarkerHeldExclusively(int fd) { return LockHeldAt(fd, kOpenMarker, F_RDLCK); }

}  // namespace isam::detail
