// Where SQLite finds the files of a dead batch while it settles one of its journals, and
// whether what it finds there is that batch's.
//
// A journal of a batch ends with the full path of the batch's super-journal, and that
// super-journal lists the batch's journals by their full paths: all as the workstation that
// wrote them reached the folder. Another workstation may reach the same folder under another
// path. When SQLite settles a hot journal it looks for that super-journal (present: the batch
// did not commit, the journal is rolled back; gone: the batch committed, the journal is left
// over), reads it, looks into each journal it lists and removes it once none names it - all
// by the names it read. The library's VFS hands those names here: each is taken by its file
// name in the folder of the journal being settled, so that every workstation settles a batch
// the same way and nothing outside the folder is ever opened.
//
// Whoever can write the folder can put anything at those names, so what stands at the
// super-journal's name is judged when SQLite first looks for it, before any page is played
// back (super_journal_list.h): a file that does not list the journal being settled is not its
// batch's super-journal (that one is gone: the batch committed), and is never read as one or
// removed; one that is no regular file of its own within what a real one holds, or that lists
// anything but archives' journals, stops the settling there, noted for LastFileInTheWay. A
// listed name that is not an archive's journal is not looked up at all.
//
// The names are mapped on the thread that opened the hot journal, from that open until the
// next journal this thread opens: SQLite settles a journal within one call, on one thread.
#pragma once

#include <string>

namespace isam::detail {

// SQLite opened the journal `journal` (full path). A hot journal (opened to be read, not
// created) naming the super-journal `named` starts the mapping into the journal's folder;
// any other journal ends it.
void JournalOpened(const std::string& journal, bool hot, const std::string& named);

// A super-journal opened to be read, and its close: while one is open, SQLite's looks are at
// the journals it lists.
void SuperJournalReadOpened();
void SuperJournalReadClosed();

// How SQLite's look (an existence check, a read-only open or a removal without its folder's
// sync) at `name` is made.
enum class SettlingLook {
    AsNamed,         // at `name` itself: nothing of a batch being settled
    InFolder,        // at `inFolder`, its file name in the settled journal's folder
    SuperJournal,    // at `inFolder`: the super-journal the settled journal names, judged
                     // there (SettlingSuperJournal) before it is taken
    NotAJournal,     // a name listed by the super-journal that is no archive's journal: as
                     // missing, never looked up
};
SettlingLook LookAt(const char* name, std::string& inFolder);

// What stands at `inFolder`, the super-journal of the journal being settled: kOk with
// `theBatchs` true when it is that batch's (a list of archives' journals that lists it), false
// when there is none or it lists another (never taken as the batch's, nor removed); else
// kFileInTheWay, noted, or the disk's failure.
int SettlingSuperJournal(const std::string& inFolder, bool& theBatchs);

}  // namespace isam::detail
