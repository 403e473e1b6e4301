// The files the library and SQLite open beside an archive (its database, journal,
// super-journal, lock file): each is opened by the program's one rule (open_rule.h),
// without waiting and without following a link, and kept only when it is a regular file with
// one name - and, for one that is read whole, no larger than a real one; a journal only when
// the super-journal it names is named as one
// (super_journal_name.h). Anything else that another user of the folder put at the name (a
// link, a second name, a pipe, a folder, a device, a huge file) is refused and noted for
// LastFileInTheWay (file_in_the_way.h). No open here ever waits on a pipe. A file that another
// workstation removed between the open and its look (it has no name left) is not in the way:
// it is answered as missing.
#pragma once

#include <sys/types.h>

#include <string>

namespace isam::detail {

// Opens `path` with `flags` (O_NONBLOCK, O_NOFOLLOW and O_CLOEXEC added; O_NONBLOCK taken
// off again once it is known to be a regular file): the descriptor, or -1 with errno set.
// A file that is not a regular file with one name, or (with `limit` >= 0) is larger than
// `limit` bytes, is closed and refused: noted for LastFileInTheWay and for
// TakeRefusedOpen, errno then ELOOP, ENXIO, EMLINK or EFBIG. One with no name left is closed,
// errno ENOENT, nothing noted.
int OpenBeside(const char* path, int flags, mode_t mode = 0666, long long limit = -1);

// As OpenBeside, answered as a status: kOk with `fd` open; kFileInTheWay; kMissing when
// there is no such file; or the status of the disk's failure.
int OpenBesideStatus(const std::string& path, int flags, int& fd, long long limit = -1);

}  // namespace isam::detail
