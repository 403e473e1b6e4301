// Which super-journal a journal may name. A journal ends with the full path of its batch's
// super-journal, and whoever can write the data folder can plant a journal naming any path:
// both SQLite's rollback of a hot journal and the library's clean-up of a dead batch open that
// path, read it and remove it. So a name read from a journal is taken only when it is a
// super-journal of the journal's own folder, named as SQLite names one; a journal naming
// anything else is refused (kFileInTheWay, the journal named) before anything opens it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace isam::detail {

// True when the file name of `path` is an archive's database followed by SQLite's
// super-journal suffix: NAME.ISD-mj, six hexadecimal digits, "9" and two more (upper case,
// as SQLite prints them).
bool IsSuperJournal(const char* path);

// The super-journal that a journal of `size` bytes names, read through `readAt` (the bytes at
// an offset; false when the read fails): "" when it names none.
std::string SuperJournalNamed(long long size,
                              const std::function<bool(char*, std::size_t, long long)>& readAt);

// True when `a` and `b` lie in the same folder (the folders' resolved paths agree).
bool InSameFolder(const std::string& a, const std::string& b);

// True, noted for LastFileInTheWay with the journal named, when the journal `journal` names
// `super` ("" for none) and that is no super-journal of the journal's folder.
bool RefusedSuperJournal(const std::string& journal, const std::string& super);

}  // namespace isam::detail
