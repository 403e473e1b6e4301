// What a file at a super-journal's name lists, and whether it is a batch's super-journal at
// all. SQLite writes a batch's super-journal as the full paths of the batch's journals, each
// ended by a zero byte, one write a path: a real one - even one left by a writer killed while
// writing it - is a run of whole entries, each the journal of an archive (ARCHIVE.ISD-journal,
// ARCHIVE a name the program gives its archives: archive_names.h). Whoever can write the data
// folder can put anything at such a name; nothing of a file there is acted on (its journals
// rolled back, their databases opened, the file removed) unless it is such a list, and a
// journal is settled from it only when it lists that journal.
//
//   SuperJournalList list;
//   const int status = ReadSuperJournal(path, list);   // kFileInTheWay: refused, named
//   if (status == kOk && list.kind == SuperJournalList::Kind::Journals) ... list.journals ...
#pragma once

#include <string>
#include <vector>

namespace isam::detail {

// The most a super-journal holds: the full paths of the journals of one batch (at most 11
// archives, each path within the 512 bytes that SQLite allows), each ended by a zero byte. A
// larger file at a super-journal's name is not one: it is refused unread (kFileInTheWay).
inline constexpr long long kSuperJournalLimit = 16 * 1024;

struct SuperJournalList {
    enum class Kind {
        // Whole entries, each an archive's journal (none for an empty file: a batch killed
        // before it wrote its list).
        Journals,
        // Bytes without a zero byte: no entry at all, no super-journal of any batch (some
        // other file named as one); it is never taken as one, nor removed.
        NoList,
        // An entry that is not an archive's journal, or bytes after the last entry: not what
        // SQLite writes. Refused (FileInTheWay::What::ForeignJournalList), nothing of it used.
        Foreign,
    };
    Kind kind = Kind::Journals;
    // The journals listed, each taken by its file name in the folder of the list's file.
    std::vector<std::string> journals;

    // True when it lists `journal` (by its file name in that folder).
    bool Lists(const std::string& journal) const;
};

// `content`, read from the file `path`, as a list.
SuperJournalList ListOf(const std::string& path, const std::string& content);

// The file `path` read (through ReadBeside, within kSuperJournalLimit) and judged: kOk with
// `list` (Journals or NoList); kFileInTheWay, noted for LastFileInTheWay, for what the one
// open refuses and for a Foreign list; kMissing; or the status of the disk's failure.
int ReadSuperJournal(const std::string& path, SuperJournalList& list);

// True, with `list`, when `path` is a batch's super-journal as ReadSuperJournal judges one: a
// list of archives' journals (Kind::Journals). Whatever else stands there is only looked at,
// nothing noted: the file of no batch, or one that is only judged when a journal that SQLite
// plays back names it (settling_names.h).
bool ListedAt(const std::string& path, SuperJournalList& list);

}  // namespace isam::detail
