// The files the library and SQLite open beside an archive (its database, journal,
// super-journal, lock file): each is opened without waiting and without following a link,
// and kept only when it is a regular file with one name - and, for one that is read whole,
// no larger than a real one; a journal only when the super-journal it names is one of its
// folder. Anything else that another user of the folder put at the name
// (a link, a second name, a pipe, a folder, a device, a huge file) is refused: the call
// answers kFileInTheWay and LastFileInTheWay names the file and says what stands there, so
// that the user is told which file to remove. No open here ever waits on a pipe.
#pragma once

#include <sys/types.h>

#include <string>

namespace isam {

// What stood at a file's name, as the last kFileInTheWay of this thread found it.
struct FileInTheWay {
    enum class What {
        None,
        Link,        // a symbolic link
        SecondName,  // a regular file with another name too (a hard link)
        Pipe,        // a pipe (FIFO) or a socket
        Folder,
        Device,
        TooLarge,  // larger than any the program writes there
        // a journal naming as its super-journal a file outside its folder, or one not named
        // as a super-journal (super_journal_name.h)
        ForeignSuperJournal,
    };
    What what = What::None;
    std::string path;
};
FileInTheWay LastFileInTheWay();

namespace detail {

// Opens `path` with `flags` (O_NONBLOCK, O_NOFOLLOW and O_CLOEXEC added; O_NONBLOCK taken
// off again once it is known to be a regular file): the descriptor, or -1 with errno set.
// A file that is not a regular file with one name, or (with `limit` >= 0) is larger than
// `limit` bytes, is closed and refused: noted for LastFileInTheWay and for
// TakeRefusedOpen, errno then ELOOP, ENXIO, EMLINK or EFBIG.
int OpenBeside(const char* path, int flags, mode_t mode = 0666, long long limit = -1);

// As OpenBeside, answered as a status: kOk with `fd` open; kFileInTheWay; kMissing when
// there is no such file; or the status of the disk's failure.
int OpenBesideStatus(const std::string& path, int flags, int& fd, long long limit = -1);

// Notes that `path` stands in the way as `what` (a refusal that SQLite makes itself).
void NoteFileInTheWay(const char* path, FileInTheWay::What what);

// True, once, when an open of this thread was refused since the last call (or since
// ForgetRefusedOpen): a failure of SQLite that followed it is the file in the way.
bool TakeRefusedOpen();
void ForgetRefusedOpen();

}  // namespace detail
}  // namespace isam
