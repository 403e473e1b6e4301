// Which super-journal a journal names. A journal ends with the full path of its batch's
// super-journal as the workstation that wrote it reached the folder; another workstation may
// reach the same folder under another path. SQLite makes a batch's super-journal beside its
// databases, so the name is taken by its file name only, in the journal's own folder: every
// workstation settles a batch the same way, and nothing outside the folder is ever opened.
// Whoever can write the data folder can plant a journal naming anything: a name that is not a
// super-journal's as SQLite makes one is refused (kFileInTheWay, the journal named) before
// anything opens it.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace isam::detail {

// True when the file name of `path` is an archive's database (ARCHIVE.ISD, ARCHIVE a name the
// program gives its archives: archive_names.h) followed by SQLite's super-journal suffix: -mj,
// six hexadecimal digits, "9" and two more (upper case, as SQLite prints them). A file of any
// other name is no batch's super-journal: nothing of it is read, settled or removed.
bool IsSuperJournal(const char* path);

// True when the file name of `path` is an archive's database followed by "-journal"
// (ARCHIVE.ISD-journal, as archive_names.h takes ARCHIVE): the only files a super-journal of the
// library's batches lists.
bool IsArchiveJournal(const char* path);

// The super-journals in the folder of `path` (the files IsSuperJournal takes), each named as
// InFolderOf names a file of that folder: false when the folder cannot be listed.
bool SuperJournalsInFolderOf(const std::string& path, std::set<std::string>& found);

// The super-journal that a journal of `size` bytes names, read through `readAt` (the bytes at
// an offset; false when the read fails): "" when it names none.
std::string SuperJournalNamed(long long size,
                              const std::function<bool(char*, std::size_t, long long)>& readAt);

// The file that `named`, read from the journal `journal` (or a super-journal), stands for:
// its file name in the folder of `journal`.
std::string InFolderOf(const std::string& journal, const std::string& named);

// True, noted for LastFileInTheWay with the journal named, when the journal `journal` names
// `super` ("" for none) and that is not named as a super-journal.
bool RefusedSuperJournal(const std::string& journal, const std::string& super);

}  // namespace isam::detail
