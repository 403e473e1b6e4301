/*
 * Turns the answer of the open rule into a descriptor with errno, or into a library status.
 * OpenBesideStatus builds on OpenBeside and tells a refusal from a failed open by the refusal
 * noted on the way, not by errno.
 */
#include "isam/beside_open.h"

#include <fcntl.h>

#include <cerrno>

#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "isam/status_map.h"

namespace isam::detail {
namespace {

// The errno a refusal answers in, as SQLite's callers of the open see it.
int ErrnoOf(FileInTheWay::What what) {
    switch (what) {
        case FileInTheWay::What::Link:
            return ELOOP;
        case FileInTheWay::What::SecondName:
            return EMLINK;
        case FileInTheWay::What::TooLarge:
            return EFBIG;
        default:
            return ENXIO;
    }
}

}  // namespace

int OpenBeside(const char* path, int flags, mode_t mode, long long limit) {
    const OpenAnswer opened = OpenByRule(AT_FDCWD, path, flags, mode, limit);
    if (opened.fd >= 0) return opened.fd;
    if (opened.inTheWay != FileInTheWay::What::None) {
        NoteFileInTheWay(path, opened.inTheWay);
        // Set after the note is taken, as the calls made for it could change errno.
        errno = ErrnoOf(opened.inTheWay);
    } else {
        errno = opened.error;
    }
    return -1;
}

int OpenBesideStatus(const std::string& path, int flags, int& fd, long long limit) {
    // A refusal still noted from an earlier open would turn a plain failure here, such as ENOENT,
    // into kFileInTheWay.
    ForgetRefusedOpen();
    fd = OpenBeside(path.c_str(), flags, 0666, limit);
    if (fd >= 0) return kOk;
    return TakeRefusedOpen() ? kFileInTheWay : FromErrno(errno);
}

}  // namespace isam::detail
