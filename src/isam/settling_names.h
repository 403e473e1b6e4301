// Where SQLite finds the files of a dead batch while it settles one of its journals.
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
// The names are mapped on the thread that opened the hot journal, from that open until the
// next journal this thread opens: SQLite settles a journal within one call, on one thread.
#pragma once

#include <string>

namespace isam::detail {

// SQLite opened the journal `journal` (full path). A hot journal (opened to be read, not
// created) naming the super-journal `named` starts the mapping into the journal's folder;
// any other journal ends it.
void JournalOpened(const std::string& journal, bool hot, const std::string& named);

// A super-journal opened to be read, and its close: while one is open, SQLite's looks into
// the journals it lists are mapped too.
void SuperJournalReadOpened();
void SuperJournalReadClosed();

// True, with `inFolder` set, when SQLite's look (an existence check, a read-only open or a
// removal without its folder's sync) at `name` is one at a file of the batch being settled:
// the super-journal the hot journal names, or a journal that super-journal lists; `inFolder`
// is then its file name in the hot journal's folder. False: `name` is looked at as it is.
bool InSettlingFolder(const char* name, std::string& inFolder);

}  // namespace isam::detail
