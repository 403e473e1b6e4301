// What stood in the way of the last file beside an archive that this thread refused to open
// (beside_open.h opens them), or could not remove, rename or create at its name (a folder
// standing there: failure_at.h): the file's name and what another user of the folder put there, so that the
// user is told which file to remove. A call that answers kFileInTheWay leaves it here; a
// failure of SQLite that followed a refused open is that refusal (TakeRefusedOpen).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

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
        // a journal naming as its super-journal a file that is not named as one
        // (super_journal_name.h): it may hold a batch's old pages, so it is never removed
        ForeignSuperJournal,
        // a file at a super-journal's name that lists files that are not archives' journals
        // (super_journal_list.h): a batch's commit point may stand there, so it is never
        // removed
        ForeignJournalList,
        // a journal recorded for an older state of its archive than the present one (a batch's
        // files from an older copy of the folder, journal_state.h): never played back, and
        // never removed, as it may hold the books' old pages
        OlderState,
    };
    What what = What::None;
    std::string path;
    // The other files of the same batch, named with it (for an OlderState journal, its
    // super-journal and the batch's other journals that stand).
    std::vector<std::string> alongside = {};
};
FileInTheWay LastFileInTheWay();

namespace detail {

// Notes that `path`, with the files `alongside`, stands in the way as `what` (a refusal that
// SQLite makes itself).
void NoteFileInTheWay(const char* path, FileInTheWay::What what,
                      std::vector<std::string> alongside = {});

// Notes that `path` stands in the way as `what` for a call of the library other than an open
// (a removal, a rename: failure_at.h), which no later failure of SQLite is taken for.
void NameInTheWay(const std::string& path, FileInTheWay::What what);

// True, once, when an open of this thread was refused since the last call (or since
// ForgetRefusedOpen): a failure of SQLite that followed it is the file in the way.
bool TakeRefusedOpen();
void ForgetRefusedOpen();

}  // namespace detail
}  // namespace isam
